// The directory tree's rules over the sandbox: drives and their captions,
// lazy listing with placeholders, the filters, selecting a path, the memory
// of each drive's last path, and following drives that come and go.
#include <gtest/gtest.h>

#include "tests/unit/dirtree/dirtree_fixture.h"
#include "ui/headless/tree_geometry.h"

namespace {

using namespace dirtree;
using platform::drive::CdRom;
using platform::drive::Fixed;
using platform::drive::RamDisk;
using platform::drive::Remote;
using platform::drive::Removable;
using test_support::DirTreeTest;

// Neither dtHidden, dtSystem nor dtAll is in the set, so a folder with attributes 0x12 (hidden) or
// 0x14 (system) is refused while 0x10 and 0x11 pass.
constexpr TDirTypes kDialogTypes = Bit(dtArchive) | Bit(dtNormal);

TEST_F(DirTreeTest, DrivesAreRootNodesInLetterOrderWithTheirCaptions) {
    Drive('D', Fixed, "");
    // The last argument makes the drive not ready: it has no volume to read, which is what leads
    // to the bare caption and the -1 serial below.
    Drive('E', CdRom, "", false);
    Drive('F', Remote, "share");
    // The name has to be in place before Load, because the root captions are made while the drives
    // are filled in.
    drives.Find('F')->DisplayName = "share on server (F:)";
    Load();
    // An empty label keeps the blank before the letter; a drive without a
    // volume shows the letter alone; a remote drive shows the shell's name.
    EXPECT_EQ(RootTexts(), (std::vector<std::string>{"SYSTEM (C:)", " (D:)", "(E:)", "share on server (F:)"}));
    // One bit for each letter, with A as bit 0: C, D, E and F are bits 2 to 5, so 4 + 8 + 16 + 32
    // = 0b111100.
    EXPECT_EQ(tree->KnownDrives, 0b111100u);
    EXPECT_EQ(TDirTree::EntryOf(&Node("C:\\"))->Path, "C:\\");
    // VolumeSerials is indexed by letter from A = 0, so C is 2 and E is 4; an entry of -1 stands
    // for a drive whose volume could not be read.
    EXPECT_EQ(tree->VolumeSerials[2], int32_t(0x1C2B3A49));
    EXPECT_EQ(tree->VolumeSerials[4], -1);
}

TEST_F(DirTreeTest, AFolderIsListedOnlyWhenExpandedAndAPlaceholderMarksThatItHasSubfolders) {
    Folders({"C:\\Data\\Alpha\\Inner", "C:\\Data\\beta", "C:\\Empty"});
    Load();
    tree->SetDirectory("C:\\");
    ui::TreeNode& data = Node("C:\\Data");
    EXPECT_TRUE(data.ChildrenPending());  // listed, not yet looked into
    int pendingOnScreen = 0;
    // Counted before the paint messages run, because painting is what settles the pending state.
    // Each true adds 1, so the sum is the number of probes to expect.
    for (ui::TreeNode* node : ui::headless::NodesOnScreen(*tree)) pendingOnScreen += node->ChildrenPending();
    int probes = drives.Searches();
    app.ProcessPaintMessages();  // drawn: each listed folder on screen is probed once
    EXPECT_GE(pendingOnScreen, 2);
    EXPECT_EQ(drives.Searches() - probes, pendingOnScreen);
    // Data has two subfolders on disk, yet only one child here: the probe stops at knowing that
    // there is something below and adds a single empty node.
    ASSERT_EQ(data.Count(), 1);
    EXPECT_TRUE(IsPlaceholder(data.GetFirstChild()));
    // A probe does not count as reading. SubdirsRead stays false so that the first expansion still
    // lists the folder.
    EXPECT_FALSE(TDirTree::EntryOf(&data)->SubdirsRead);
    EXPECT_EQ(Node("C:\\Empty").Count(), 0);  // nothing below: no expand button

    int searches = drives.Searches();
    sim.ExpandNode(*tree, data);
    EXPECT_TRUE(data.Expanded());
    EXPECT_TRUE(TDirTree::EntryOf(&data)->SubdirsRead);
    EXPECT_EQ(ChildTexts("C:\\Data"), (std::vector<std::string>{"Alpha", "beta"}));
    EXPECT_TRUE(IsPlaceholder(Node("C:\\Data\\Alpha").GetFirstChild()));
    EXPECT_EQ(Node("C:\\Data\\beta").Count(), 0);
    // One search lists C:\Data, one probes Alpha and one probes beta, which makes 3.
    EXPECT_EQ(drives.Searches() - searches, 3);  // the folder, then a probe of each child shown

    searches = drives.Searches();
    data.Collapse(false);
    sim.ExpandNode(*tree, data);  // read once: only the children's probes run again, and find them read or empty
    // The same two names again: a second expansion must neither append the children twice nor put
    // the placeholder back.
    EXPECT_EQ(ChildTexts("C:\\Data"), (std::vector<std::string>{"Alpha", "beta"}));
}

// Filling the drives, expanding a folder and selecting a typed path read
// folders under the hourglass; afterwards the pointer is what it was.
TEST_F(DirTreeTest, FoldersAreReadUnderTheHourglass) {
    Folders({"C:\\Data\\Inner", "C:\\Other"});
    Make();
    std::vector<std::pair<std::string, ui::CursorShape>> reads;
    const std::vector<std::string> rootFolders = {"Data", "Other"};
    size_t next = 0;
    tree->OnFindDir = [&](TDirTree&, const std::string& path, TDirRec& rec, int& result, bool first) {
        if (first) {
            reads.emplace_back(path, app.ScreenCursor());
            next = 0;
        }
        if (path == "C:\\" && next < rootFolders.size()) {
            rec.Name = rootFolders[next++];
            rec.Attr = 0x10;
            result = 0;
        }
    };
    // Called after the handler is set, since loading already reads folders and those reads must be
    // recorded too.
    tree->Loaded();
    sim.ExpandNode(*tree, Node("C:\\"));
    tree->SetDirectory("C:\\Data\\");
    // Without this guard the loop below would pass with no read recorded at all.
    ASSERT_FALSE(reads.empty());
    for (const auto& [path, shape] : reads) EXPECT_EQ(shape, ui::crHourGlass) << path;
    EXPECT_EQ(app.ScreenCursor(), ui::crDefault);
    ASSERT_FALSE(sim.ScreenCursorsShown().empty());
    EXPECT_EQ(sim.ScreenCursorsShown().back(), ui::crDefault);
}

TEST_F(DirTreeTest, OfAFolderOfManySubfoldersOnlyThoseOnScreenAreProbed) {
    std::vector<std::string> many;
    // The numbers 100 to 199 all have three digits, so sorting by name gives the same order as
    // counting: f100 is child 0 and f190 is child 90.
    for (int i = 100; i < 200; ++i) many.push_back("C:\\Many\\f" + std::to_string(i));
    Folders(many);
    Folders({"C:\\Many\\f150\\inner", "C:\\Many\\f190\\inner"});
    Load();
    tree->SetDirectory("C:\\Many");
    ui::TreeNode& folder = Node("C:\\Many");
    // Probes still due for rows already on screen are used up here; otherwise they would be
    // counted with those of the expansion.
    app.ProcessPaintMessages();  // what is on screen now is decided
    int searches = drives.Searches();
    sim.ExpandNode(*tree, folder);
    ASSERT_EQ(folder.Count(), 100);
    int shown = 0;
    // Only direct children of the folder count; the drive and the other folders on screen were
    // decided before.
    for (ui::TreeNode* node : ui::headless::NodesOnScreen(*tree)) shown += node->Parent() == &folder;
    EXPECT_GT(shown, 5);
    EXPECT_EQ(drives.Searches() - searches, shown);  // read when selected; now only the shown children are probed
    EXPECT_FALSE(folder.Item(0).ChildrenPending());
    // As child 90 it lies far below the visible rows of a 300 pixel high tree, so nothing has
    // asked about it yet.
    EXPECT_TRUE(Node("C:\\Many\\f190").ChildrenPending());

    // Expanding a folder not yet looked into probes it first; selecting one
    // reads it.
    ui::TreeNode& f190 = Node("C:\\Many\\f190");
    // Expanded by a direct call while off screen, so the probe cannot come from painting and has
    // to be made by the expansion itself.
    f190.Expand(false);
    EXPECT_TRUE(f190.Expanded());
    EXPECT_EQ(ChildTexts("C:\\Many\\f190"), (std::vector<std::string>{"inner"}));
    tree->SetDirectory("C:\\Many\\f150");
    EXPECT_EQ(tree->Directory(), "C:\\Many\\f150\\");
    EXPECT_FALSE(Node("C:\\Many\\f150").ChildrenPending());
    EXPECT_EQ(ChildTexts("C:\\Many\\f150"), (std::vector<std::string>{"inner"}));
}

TEST_F(DirTreeTest, PlainFoldersTakeThePlainFolderIconsAndOnlyMarkedOnesAreAskedForTheirOwn) {
    using platform::sandbox::SandboxDrives;
    Folders({"C:\\Icons\\Plain", "C:\\Icons\\Custom", "C:\\Icons\\Marked", "C:\\Icons\\Unmarked"});
    // 0x11 is a directory with the read-only bit, 0x14 below a directory with the system bit.
    // Either bit makes the tree ask for the folder's own icon.
    drives.SetAttributes("C:\\Icons\\Custom", 0x11);
    drives.SetOwnIcon("C:\\Icons\\Custom", 11, 12);
    drives.SetAttributes("C:\\Icons\\Marked", 0x14);
    drives.SetOwnIcon("C:\\Icons\\Unmarked", 13, 14);  // the shell ignores it: not read-only, not system
    Load();
    // Taken after Load, so the icons looked up for the drives are not part of the difference
    // checked at the end.
    int lookups = drives.IconLookups();
    tree->SetDirectory("C:\\Icons");
    struct Case {
        const char* path;
        int image, selected;
    } cases[] = {
        {"C:\\Icons\\Plain", SandboxDrives::FolderIcon, SandboxDrives::OpenFolderIcon},
        {"C:\\Icons\\Custom", 11, 12},
        {"C:\\Icons\\Marked", SandboxDrives::FolderIcon, SandboxDrives::OpenFolderIcon},
        {"C:\\Icons\\Unmarked", SandboxDrives::FolderIcon, SandboxDrives::OpenFolderIcon},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Node(c.path).ImageIndex(), c.image) << c.path;
        EXPECT_EQ(Node(c.path).SelectedIndex(), c.selected) << c.path;
    }
    // Custom's closed and open icons, Marked's closed one (the Windows
    // folder's, whose open icon is known).
    EXPECT_EQ(drives.IconLookups() - lookups, 3);
}

TEST_F(DirTreeTest, SubfoldersAreSortedByNameWithoutRegardToCase) {
    Folders({"C:\\S\\zeta", "C:\\S\\Alpha", "C:\\S\\beta", "C:\\S\\Gamma"});
    Load();
    tree->SetDirectory("C:\\S");
    // The mixed case matters: an order by character code would put Gamma before beta, since
    // capitals come before small letters.
    EXPECT_EQ(ChildTexts("C:\\S"), (std::vector<std::string>{"Alpha", "beta", "Gamma", "zeta"}));
}

TEST_F(DirTreeTest, AttributeFiltersOfTheDialogLeaveHiddenAndSystemFoldersOut) {
    Folders({"C:\\F\\Plain", "C:\\F\\Hidden", "C:\\F\\System", "C:\\F\\ReadOnly"});
    drives.SetAttributes("C:\\F\\Hidden", 0x12);
    drives.SetAttributes("C:\\F\\System", 0x14);
    drives.SetAttributes("C:\\F\\ReadOnly", 0x11);
    struct Case {
        TDirTypes types;
        std::vector<std::string> shown;
    } cases[] = {
        {Bit(dtNormal) | Bit(dtAll), {"Hidden", "Plain", "ReadOnly", "System"}},
        {kDialogTypes, {"Plain", "ReadOnly"}},
        {Bit(dtNormal) | Bit(dtHidden), {"Hidden", "Plain", "ReadOnly"}},
    };
    for (const Case& c : cases) {
        // The old tree is destroyed before the next one is made on the same form, so each case
        // starts with its own filter and no nodes left over.
        tree.reset();
        Make().SetDirTypes(c.types);
        Load();
        tree->SetDirectory("C:\\F");
        EXPECT_EQ(ChildTexts("C:\\F"), c.shown) << int(c.types);
    }
}

// The rows show the rule: each of hidden, system and archive that a folder carries needs its own
// type, and a folder with none of them needs dtNormal. So 0x32, hidden and archive, fails with
// dtHidden alone. dtAll accepts whatever the bits are. The tree is made but not loaded, as the
// check works on the attributes alone.
TEST_F(DirTreeTest, AttributeRulesFollowTheDirTypes) {
    Make();
    struct Case {
        TDirTypes types;
        uint32_t attributes;
        bool accepted;
    } cases[] = {
        {Bit(dtAll), 0x16, true},     {Bit(dtNormal), 0x10, true},    {Bit(dtNormal), 0x12, false},
        {Bit(dtHidden), 0x10, false},  // none of hidden, system, archive: only dtNormal takes it
        {Bit(dtHidden), 0x12, true},  {Bit(dtHidden), 0x32, false},  // archive as well, without dtArchive
        {Bit(dtArchive), 0x30, true}, {kDialogTypes, 0x11, true},    // read-only decides nothing
        {kDialogTypes, 0x14, false},  {Bit(dtReadOnly), 0x11, false},
    };
    for (const Case& c : cases) {
        tree->SetDirTypes(c.types);
        EXPECT_EQ(tree->DirTypeAccepted(c.attributes), c.accepted) << int(c.types) << " " << c.attributes;
    }
}

TEST_F(DirTreeTest, NothingBelowTheRecycleBinIsListedOrSelectable) {
    Folders({"C:\\RECYCLED\\ABC", "C:\\Recycler\\S-1", "C:\\Keep\\recycled\\x"});
    Load();
    tree->SetDirectory("C:\\RECYCLED");
    EXPECT_EQ(tree->Directory(), "C:\\RECYCLED\\");
    // ABC exists on disk, but the bin shows no child and so no way to expand it.
    EXPECT_EQ(Node("C:\\RECYCLED").Count(), 0);
    tree->SetDirectory("C:\\RECYCLED\\ABC");
    EXPECT_EQ(tree->Directory(), "C:\\RECYCLED\\");  // unchanged
    // The bin itself is accepted and only what lies below it is refused. The name is matched
    // without regard to case, at any depth and as a whole, so recycledx is an ordinary folder.
    struct Case {
        std::string path;
        bool accepted;
    } cases[] = {{"C:\\RECYCLED\\", true},           {"C:\\RECYCLED\\ABC\\", false}, {"c:\\recycler\\s-1\\", false},
                 {"C:\\Keep\\Recycled\\x\\", false}, {"C:\\recycledx\\", true},      {"C:\\Data\\", true}};
    for (const Case& c : cases) EXPECT_EQ(tree->DirAccepted(c.path), c.accepted) << c.path;
    tree->SetGoBelowRecycleBin(true);
    EXPECT_TRUE(tree->DirAccepted("C:\\RECYCLED\\ABC\\"));
}

TEST_F(DirTreeTest, TheDialogsDriveTypesLeaveRemovableCdAndRamDrivesOut) {
    Drive('A', Removable, "", false);
    Drive('D', CdRom, "CD");
    Drive('E', RamDisk, "RAM");
    Drive('F', Remote, "NET");
    drives.Find('F')->DisplayName = "NET (F:)";
    // Set before Load, so drives A, D and E never get a node; the remaining types let C and F
    // through.
    Make().SetDriveTypes(Bit(drtUnknown) | Bit(drtFixed) | Bit(drtRemote));
    Load();
    EXPECT_EQ(RootTexts(), (std::vector<std::string>{"SYSTEM (C:)", "NET (F:)"}));
}

TEST_F(DirTreeTest, OnAddDirRefusingADriveRootLeavesTheDriveOut) {
    Drive('D', Fixed, "DATA");
    // Set before Load, because the handler is asked about each drive root as the roots are added.
    Make().OnAddDir = [](TDirTree&, const std::string& path, bool& add) { add = path != "C:\\"; };
    Load();
    EXPECT_EQ(RootTexts(), (std::vector<std::string>{"DATA (D:)"}));
    // Bits 2 and 3, C and D: the mask records the drives that were found, not those that have a
    // node.
    EXPECT_EQ(tree->KnownDrives, 0b1100u);  // still known: a device change does not bring it in
    tree->RefreshDrives();
    EXPECT_EQ(RootTexts(), (std::vector<std::string>{"DATA (D:)"}));
}

TEST_F(DirTreeTest, WritingDirectorySelectsTheNearestShownNode) {
    Folders({"C:\\Program Files\\Tool", "C:\\Windows", "C:\\Hidden\\Inner"});
    drives.SetAttributes("C:\\Hidden", 0x12);
    Drive('D', Fixed, "DATA");
    // With this filter C:\Hidden is never listed, although it exists on disk; the last part of the
    // test depends on that.
    Make().SetDirTypes(kDialogTypes);
    Load();
    struct Case {
        std::string written;
        std::string selected;
    } cases[] = {
        {"c:\\windows", "C:\\Windows\\"},  // the name as listed, with its backslash
        {"C:\\Program Files\\", "C:\\Program Files\\"},
        {"d", "D:\\"},
        {"D:", "D:\\"},
        {"", "C:\\Users\\User\\Downloads\\"},  // the current directory
        {"C:\\No\\Such\\Folder", "C:\\"},      // the current directory's drive
        {"Q:\\Nowhere", "C:\\"},
    };
    // The cases run one after another on the same tree, so each starts from the selection the
    // previous one left.
    for (const Case& c : cases) {
        tree->SetDirectory(c.written);
        EXPECT_EQ(tree->Directory(), c.selected) << c.written;
    }
    // Gives a selection other than a drive root, so that a refused path can be told apart from a
    // fall back to C:\.
    tree->SetDirectory("C:\\Windows");
    tree->SetDirectory("C:\\Hidden\\Inner");  // exists, but not shown
    EXPECT_EQ(tree->Directory(), "C:\\Windows\\");
    // This is the text Directory gives when nothing is selected; writing it back leaves the
    // selection alone.
    tree->SetDirectory("?");
    EXPECT_EQ(tree->Directory(), "C:\\Windows\\");
}

TEST_F(DirTreeTest, DirectoryIsAQuestionMarkWithNothingSelected) {
    Make();
    // Nothing is loaded yet, so there is no node that could be selected.
    EXPECT_EQ(tree->Directory(), "?");
    Load();
    tree->SetSelected(nullptr);
    EXPECT_EQ(tree->Directory(), "?");
}

TEST_F(DirTreeTest, EveryDriveRemembersItsLastSelectedPath) {
    Folders({"C:\\A\\B"});
    Drive('D', Fixed, "DATA");
    Folder("D:\\Work");
    Make();
    // Before loading, each letter starts at its root, even one without a drive. Only the drive of
    // the current directory starts at that directory, here without a closing backslash.
    EXPECT_EQ(tree->LastPaths[0], "A:\\");
    EXPECT_EQ(tree->LastPaths[2], "C:\\Users\\User\\Downloads");
    Load();
    tree->SetDirectory("C:\\A\\B");
    tree->SetDirectory("D:\\Work");
    // Selecting a path on D leaves the entry of C as it was; selected paths are kept with their
    // closing backslash.
    EXPECT_EQ(tree->LastPaths[2], "C:\\A\\B\\");
    EXPECT_EQ(tree->LastPaths[3], "D:\\Work\\");
    EXPECT_EQ(tree->LastPaths[4], "E:\\");
}

TEST_F(DirTreeTest, ANewMediumReloadsItsDriveWhenANodeOnItIsSelected) {
    Drive('D', Fixed, "DISK1");
    Folders({"D:\\Old\\Sub"});
    Load();
    tree->SetDirectory("D:\\Old\\Sub");
    std::vector<std::string> reported;
    // Directory is read inside the handler, to see what a listener would find at the moment of the
    // change.
    tree->OnChange = [&](ui::Control&, ui::TreeNode* node) { reported.push_back(tree->Directory()); };
    // The drive was set up with serial 0x1044 (0x1000 plus the code of D); a different one is how
    // the tree notices that the medium was exchanged.
    drives.Find('D')->Serial = 0xD15C2;
    drives.Find('D')->Label = "DISK2";
    // The path asked for is on the exchanged medium, so the drive is reloaded and its root is
    // selected instead of D:\Old.
    tree->SetDirectory("D:\\Old");
    EXPECT_EQ(Node("D:\\").Text(), "DISK2 (D:)");
    EXPECT_EQ(tree->VolumeSerials[3], int32_t(0xD15C2));
    EXPECT_EQ(tree->LastPaths[3], "D:\\");
    ASSERT_FALSE(reported.empty());
    EXPECT_EQ(reported.back(), "D:\\");
    // The handler holds references to locals of this test, while the tree belongs to the fixture
    // and outlives them.
    tree->OnChange = nullptr;
    // Read again: the probe's placeholder and the one of the new medium.
    ASSERT_GE(Node("D:\\").Count(), 1);
    for (const ui::TreeNode* n = Node("D:\\").GetFirstChild(); n; n = n->GetNextSibling())
        EXPECT_TRUE(IsPlaceholder(n));
}

TEST_F(DirTreeTest, ReloadAfterAFilterChangeReselectsThePathOrItsDrive) {
    Folders({"C:\\Keep", "C:\\Secret"});
    drives.SetAttributes("C:\\Secret", 0x02);
    Load();
    tree->SetDirectory("C:\\Keep");
    tree->SetDirTypes(kDialogTypes);
    // The new filter still shows Keep, so the reload finds the path again and selects it.
    EXPECT_EQ(tree->Directory(), "C:\\Keep\\");
    tree->SetDirTypes(Bit(dtNormal) | Bit(dtAll));
    tree->SetDirectory("C:\\Secret");
    tree->SetDirTypes(kDialogTypes);
    // Secret is hidden and no longer listed after the reload, so the selection falls back to the
    // root of its drive.
    EXPECT_EQ(tree->Directory(), "C:\\");
    int searches = drives.Searches();
    tree->SetDirTypes(kDialogTypes);  // the same value: nothing happens
    EXPECT_EQ(drives.Searches(), searches);
}

TEST_F(DirTreeTest, AFolderThatCannotBeListedShowsNoChildren) {
    Folders({"C:\\Locked\\Inside"});
    drives.SetUnlistable("C:\\Locked");
    Load();
    tree->SetDirectory("C:\\");
    EXPECT_EQ(Node("C:\\Locked").Count(), 0);
    tree->SetDirectory("C:\\Locked");
    // A folder that cannot be listed can still be selected; it just has no children, and no
    // message box tells the user.
    EXPECT_EQ(tree->Directory(), "C:\\Locked\\");
    EXPECT_EQ(Node("C:\\Locked").Count(), 0);
    EXPECT_TRUE(sim.MessageBoxes().empty());
}

TEST_F(DirTreeTest, AnEmptyCdDriveHasAButtonUntilItIsExpanded) {
    Drive('E', CdRom, "", false);
    Load();
    ui::TreeNode& e = Node("E:\\");
    EXPECT_EQ(e.Text(), "(E:)");
    // The button is offered although no medium is in the drive; only expanding finds nothing to
    // read and takes the placeholder away.
    EXPECT_TRUE(IsPlaceholder(e.GetFirstChild()));
    sim.ExpandNode(*tree, e);
    EXPECT_EQ(e.Count(), 0);
}

TEST_F(DirTreeTest, RefreshDrivesAddsAndRemovesRootNodesInLetterOrder) {
    Drive('E', Fixed, "EEE");
    Folders({"C:\\Data\\X"});
    Load();
    tree->SetDirectory("C:\\Data");
    Drive('D', Fixed, "DDD");
    EXPECT_TRUE(tree->RefreshDrives());
    // D arrived last but is inserted between C and E, not appended.
    EXPECT_EQ(RootTexts(), (std::vector<std::string>{"SYSTEM (C:)", "DDD (D:)", "EEE (E:)"}));
    EXPECT_EQ(tree->Directory(), "C:\\Data\\");
    // The return value tells whether the set of drives changed; a second call with the same drives
    // finds nothing to do.
    EXPECT_FALSE(tree->RefreshDrives());
    Drive('A', Fixed, "AAA");
    // One drive comes and another goes before a single refresh, so both must be handled in the
    // same pass.
    drives.RemoveDrive('E');
    EXPECT_TRUE(tree->RefreshDrives());
    EXPECT_EQ(RootTexts(), (std::vector<std::string>{"AAA (A:)", "SYSTEM (C:)", "DDD (D:)"}));
    EXPECT_EQ(ChildTexts("C:\\Data"), (std::vector<std::string>{"X"}));  // untouched drives keep their nodes
    drives.RemoveDrive('C');
    tree->RefreshDrives();
    EXPECT_EQ(RootTexts(), (std::vector<std::string>{"AAA (A:)", "DDD (D:)"}));
    // The selected node went with drive C, and no other drive is selected in its place.
    EXPECT_EQ(tree->Directory(), "?");
}

TEST_F(DirTreeTest, ADeviceChangeReachesTheTreeThroughItsFormAndReportsOneChange) {
    Load();
    tree->SetDirectory("C:\\");
    int changes = 0;
    tree->OnChange = [&](ui::Control&, ui::TreeNode*) { ++changes; };
    Drive('G', Fixed, "NEW");
    ASSERT_TRUE(form.DeviceChangeHook);
    // Calls the hook the tree has set on its form, so the whole way from the form to the new root
    // node is tested.
    form.DeviceChangeHook(form);
    EXPECT_EQ(RootTexts(), (std::vector<std::string>{"SYSTEM (C:)", "NEW (G:)"}));
    EXPECT_EQ(changes, 1);
    // The lock that holds back change reports has to be back at 0, or later selections would go
    // unreported.
    EXPECT_EQ(tree->ChangeLock, 0);
    tree->OnChange = nullptr;
}

TEST_F(DirTreeTest, ADeviceChangeWithoutNewDrivesReadsAnExchangedMedium) {
    Drive('D', Fixed, "ONE");
    Folders({"D:\\Old"});
    Load();
    // The selection is kept away from D, so the new caption must come from the device change and
    // not from selecting a node there.
    tree->SetDirectory("C:\\");
    drives.Find('D')->Label = "TWO";
    drives.Find('D')->Serial = 77;
    // The set of letters is the same as before, so only comparing volumes can reveal the new
    // serial, 77 in place of 0x1044.
    tree->DeviceChanged();
    EXPECT_EQ(Node("D:\\").Text(), "TWO (D:)");
    EXPECT_EQ(tree->VolumeSerials[3], 77);
}

TEST_F(DirTreeTest, RemovingADriveTypeRemovesItsNodesAndKeepsTheRest) {
    Drive('A', Removable, "", true);
    drives.Find('A')->DisplayName = "Floppy (A:)";
    Folders({"C:\\Data\\X"});
    Load();
    tree->SetDirectory("C:\\Data");
    tree->SetDriveTypes(AllDriveTypes & ~Bit(drtRemovable));
    EXPECT_EQ(RootTexts(), (std::vector<std::string>{"SYSTEM (C:)"}));
    // The selected folder is on a drive that stays, so its nodes and the selection survive the
    // change of types.
    EXPECT_EQ(tree->Directory(), "C:\\Data\\");
}

TEST_F(DirTreeTest, DroppedFilesReachOnDropFilesWithTheNodesPath) {
    Folders({"C:\\Drop"});
    Make().SetAcceptDropFiles(true);
    Load();
    std::string dir;
    std::vector<std::string> files;
    ui::ShiftState keys = 0;
    tree->OnDropFiles = [&](TDirTree&, int, int, const std::string& d, const std::vector<std::string>& f,
                            ui::ShiftState s) {
        dir = d;
        files = f;
        keys = s;
        // The node under the drop is marked while the handler runs and is released once it
        // returns, as checked after the drop.
        EXPECT_NE(tree->DropTarget(), nullptr);
    };
    sim.DropFiles(*tree, {40, 8}, {"Z:\\a.txt", "Z:\\b.txt"}, ui::ssCtrl);  // the first row: C:
    EXPECT_EQ(dir, "C:\\");
    EXPECT_EQ(files, (std::vector<std::string>{"Z:\\a.txt", "Z:\\b.txt"}));
    EXPECT_EQ(keys, ui::ssCtrl);
    EXPECT_EQ(tree->DropTarget(), nullptr);
    // A marker no path can equal: if it is still there after the second drop, the handler was not
    // called.
    dir = "none";
    sim.DropFiles(*tree, {40, 280}, {"Z:\\c.txt"});  // below every node
    EXPECT_EQ(dir, "none");
    tree->OnDropFiles = nullptr;
}

TEST_F(DirTreeTest, ShareOverlaysComeAndGoWithTheProperty) {
    Folders({"C:\\Public", "C:\\Private"});
    drives.SetShared("C:\\Public");
    Load();
    tree->SetDirectory("C:\\Public");
    // The second round shows that the overlay returns after it was switched off, not just that it
    // can be set once.
    for (int round = 0; round < 2; ++round) {
        tree->SetShowShareOverlay(true);
        EXPECT_EQ(Node("C:\\Public").OverlayIndex(), 0);
        EXPECT_EQ(Node("C:\\Private").OverlayIndex(), -1);
        tree->SetShowShareOverlay(false);
        EXPECT_EQ(Node("C:\\Public").OverlayIndex(), -1);
    }
}

TEST_F(DirTreeTest, EveryDeletedNodeIsReportedWithItsEntryReleased) {
    Folders({"C:\\One\\Two"});
    Load();
    tree->SetDirectory("C:\\One");
    int deleted = 0;
    tree->OnDeleteItem = [&](TDirTree&, ui::TreeNode& node) {
        // The entry is already released when the handler is called, so a handler must not look for
        // a path or attributes in Data.
        EXPECT_EQ(node.Data, nullptr);
        ++deleted;
    };
    // A std::function because the lambda calls itself: each node adds 1 plus the count of
    // everything below it.
    std::function<int(const ui::TreeNode*)> count = [&](const ui::TreeNode* first) {
        int n = 0;
        for (const ui::TreeNode* node = first; node; node = node->GetNextSibling())
            n += 1 + count(node->GetFirstChild());
        return n;
    };
    // Counted before FillDrives, which deletes all nodes before it adds the drives anew.
    int before = count(tree->GetFirstNode());
    tree->FillDrives();
    EXPECT_EQ(deleted, before);  // placeholders included
    EXPECT_GT(before, 4);
    tree->OnDeleteItem = nullptr;
}

}  // namespace
