// Decoding of the package sections from bytes laid out by hand.
#include <gtest/gtest.h>

#include "base/errors.h"
#include "package/components.h"
#include "package/entries.h"
#include "package/filetable.h"
#include "package/filetypes.h"
#include "package/header.h"
#include "package/options.h"
#include "tests/support/raw_package.h"
#include "tests/support/scripted_prompt.h"

namespace {

using namespace test_support;

// Puts a form feed behind each field, the last one included, and not just between them. The tail
// gets none, which is how a mask byte is laid directly behind the last field.
std::string Fields(std::initializer_list<const char*> fields, const std::string& tail = "") {
    std::string out;
    for (const char* f : fields) out += std::string(f) + '\f';
    return out + tail;
}

// Open makes a one-volume package with the given bytes behind its fixed start and opens it, so a
// section reader called next begins at the first of those bytes.
class Sections : public ::testing::Test {
protected:
    std::unique_ptr<FreshHost> fresh = FreshHost::Create();
    ScriptedPrompt prompt;
    // Declared last and so destroyed first, while the host and the prompt it was built with still
    // exist. Another call of Open replaces it, and references from the earlier call are then no
    // longer valid.
    std::unique_ptr<package::Package> package_;

    package::Package& Open(const std::string& rest) {
        std::string path = WriteVolumes(*fresh, {PackageImage(0, rest)});
        package_ = std::make_unique<package::Package>(fresh->host().Files, prompt, path);
        package_->OpenPackage();
        return *package_;
    }
};

TEST_F(Sections, TextTablesWithAndWithoutFinalLineEndReadAlike) {
    // Both tables hold four texts. The empty third line counts as a text, while the line end
    // closing the second table does not start a fifth, so index 4 is out of range for both.
    for (const char* table : {"zero\r\none\r\n\r\nthree", "zero\r\none\r\n\r\nthree\r\n"}) {
        std::string fields = Fields({"P", "", "Prod", "", "1.0", "45000", "", "", "", "", "", "", "", ""});
        // The two bytes behind the blocks are the window flags: gradient on, background off. The
        // explicit length of 2 is needed because a plain literal would end at the zero byte. With
        // the background flag off, no background record has to follow.
        auto& p = Open(Block(table) + Block(fields) + std::string("\x01\x00", 2));
        package::PackageHeader h;
        package::ReadHeader(p, h);
        ASSERT_EQ(h.Texts.size(), 4u) << table;
        EXPECT_EQ(h.Text(2), "");
        EXPECT_EQ(h.Text(3), "three");
        EXPECT_THROW(h.Text(4), base::EListError);
        EXPECT_TRUE(h.GradientWindow);
        EXPECT_FALSE(h.BackgroundWindow);
        EXPECT_FALSE(h.Background);
    }
}

TEST_F(Sections, HeaderFieldsAndTheIdentityMaskFollowTheBackgroundFlag) {
    std::vector<const char*> base14 = {
        "Pub", "http://pub",           "Prod", "", "2.1", "45123", "note", "icon.ico", "readme.txt", "",
        "",    "%PROGRAMFILES%\\Prod", "",     ""};
    package::PackageHeader h;
    std::string plain;
    for (const char* f : base14) plain += std::string(f) + '\f';
    // With BackgroundWindow off, the mask is expected right behind the 14th field.
    h.HeaderFields = plain + '\x05';
    auto values = package::ReadAllHeaderFields(h);
    EXPECT_EQ(values.ProductName, "Prod");
    EXPECT_EQ(values.AppFolder, "%PROGRAMFILES%\\Prod");
    EXPECT_EQ(values.IdentityMask, 5);

    h.BackgroundWindow = true;
    // The flag adds three fields, so the mask now follows the 17th. With the flag left off, the
    // reader would look for the mask where "bg.bmp" begins.
    h.HeaderFields = plain + Fields({"bg.bmp", "Top", ""}) + '\x03';
    values = package::ReadAllHeaderFields(h);
    EXPECT_EQ(values.TopCaption, "Top");
    EXPECT_EQ(values.IdentityMask, 3);
    EXPECT_EQ(package::EncodeHeaderFields(values, true), h.HeaderFields);

    // Ending right after the last form feed: the mask reads as 0.
    h.HeaderFields = plain + Fields({"bg.bmp", "Top", ""});
    EXPECT_EQ(package::ReadAllHeaderFields(h).IdentityMask, 0);

    // A field without its end mark stops reading instead of running past the data.
    h.HeaderFields = "Pub\fhttp://pub";
    // NextHeaderField goes on from this cursor, so it must be set back when the fields are
    // replaced by hand. The first call takes "Pub" and steps over its form feed; the second finds
    // no further form feed and raises.
    h.HeaderCursor = 0;
    EXPECT_EQ(package::NextHeaderField(h), "Pub");
    EXPECT_THROW(package::NextHeaderField(h), base::EDamagedPackage);
}

TEST_F(Sections, BackgroundRecordRoundTripsAndMustHold95Bytes) {
    package::TBackground b;
    b.TopColor = 0x00112233;
    b.BottomShadowColor = 0x00ABCDEF;
    b.TopShadow = true;
    b.TopFont = {"Arial", 0x00FFFFFF, 24, 1};
    // The 40 letters come back as 31, so this name is the one value here that does not survive the
    // round trip unchanged.
    b.BottomFont = {std::string(40, 'F'), 7, 10, 6};  // names longer than 31 are cut
    std::string record = package::EncodeBackground(b);
    ASSERT_EQ(record.size(), 95u);
    auto back = package::DecodeBackground(record);
    EXPECT_EQ(back.TopColor, 0x00112233u);
    EXPECT_EQ(back.BottomShadowColor, 0x00ABCDEFu);
    EXPECT_TRUE(back.TopShadow);
    EXPECT_FALSE(back.BottomShadow);
    EXPECT_EQ(back.TopFont.Name, "Arial");
    EXPECT_EQ(back.TopFont.Size, 24);
    EXPECT_EQ(back.BottomFont.Name, std::string(31, 'F'));
    EXPECT_EQ(back.BottomFont.Style, 6);
    // The 95 bytes are a minimum: 94 are refused, while the 100 bytes of the next check are
    // accepted and the surplus is ignored.
    EXPECT_THROW(package::DecodeBackground(record.substr(0, 94)), base::EDamagedPackage);
    EXPECT_NO_THROW(package::DecodeBackground(record + "extra"));
}

TEST_F(Sections, ComponentRecordsDecode) {
    // The layout is flags, name length, name, number of dependencies, the dependencies, then a
    // description that runs to the end of the block without a length. The literal is split before
    // "Core" because C is a hex digit and would otherwise become part of the escape before it.
    std::string block = std::string(
                            "\x03\x04"
                            "Core\x02\x01\x02",
                            9) +
                        "The core files";
    auto c = package::DecodeComponent(block, 0);
    EXPECT_TRUE(c.Selected);
    EXPECT_TRUE(c.Visible);
    EXPECT_EQ(c.Name, "Core");
    EXPECT_EQ(c.Dependencies, (std::vector<uint8_t>{1, 2}));
    EXPECT_EQ(c.Description, "The core files");
    EXPECT_EQ(package::EncodeComponent(c), block);
    auto hidden = package::DecodeComponent(std::string("\x01\x01X\x00", 4), 1);
    EXPECT_TRUE(hidden.Selected);
    EXPECT_FALSE(hidden.Visible);
    EXPECT_EQ(hidden.Description, "");
    // The name length says 9, but only two bytes follow.
    EXPECT_THROW(package::DecodeComponent(std::string("\x01\x09Xy", 4), 2), base::EDamagedPackage);
}

// Builds components that have nothing but dependencies, each given as a zero-based index into the
// same list.
std::vector<package::TComponent> Chain(std::vector<std::vector<uint8_t>> deps) {
    std::vector<package::TComponent> list(deps.size());
    for (size_t i = 0; i < deps.size(); ++i) list[i].Dependencies = deps[i];
    return list;
}

TEST_F(Sections, RequiredFollowsDependenciesTransitivelyAndEndsOnCycles) {
    auto chain = Chain({{1}, {2}, {}});  // A needs B, B needs C
    chain[0].Selected = true;
    package::UpdateRequired(chain);
    // Required means needed by a selected component. A is selected itself but nothing needs it, so
    // it stays false.
    EXPECT_FALSE(chain[0].Required);
    EXPECT_TRUE(chain[1].Required);
    EXPECT_TRUE(chain[2].Required);
    chain[0].Selected = false;
    package::UpdateRequired(chain);
    // The marks are worked out afresh on each call: those left by the earlier call are cleared
    // once nothing selected needs B or C.
    EXPECT_FALSE(chain[1].Required || chain[2].Required);

    auto cycle = Chain({{1}, {0}});
    cycle[1].Selected = true;
    package::UpdateRequired(cycle);
    // Component 1 needs 0, and 0 needs 1 in turn, so both are marked. The call has to stop at a
    // component it has already reached, or it would go round forever.
    EXPECT_TRUE(cycle[0].Required);
    EXPECT_TRUE(cycle[1].Required);
    EXPECT_TRUE(cycle[1].Selected);

    // The list has one component, so index 7 points past its end and must raise instead of being
    // followed.
    auto broken = Chain({{7}});
    EXPECT_THROW(package::UpdateRequired(broken), base::EDamagedPackage);
}

TEST_F(Sections, FolderTreesReadDepthFirstWithExpandedTopLevelNames) {
    // Component 1: %APPFOLDER% { Help { entries } } with no entries of its own;
    // component 2: a folder with an empty name holding entries.
    std::string entries = package::EncodeEntries({package::FileEntry{0, 7}});
    // A name is preceded by its length: 11 for %APPFOLDER%, 4 for Help, and 0 for the empty name,
    // whose zero byte needs the explicit length 1. The byte FE announces a folder's entry block.
    std::string trees = std::string("\x0B%APPFOLDER%") + "\x04Help" + "\xFE" + Block(entries) + "\xFF" + "\xFF" +
                        std::string("\x00", 1) + "\xFE" + Block(entries) + "\xFF";
    auto& p = Open(trees);
    std::vector<package::TComponent> components(2);
    package::ReadFolderTrees(p, components, [](const std::string& raw) {
        // The second value of the Expansion comes back as the folder's Shared flag, which is set
        // here for the empty name alone.
        return package::Expansion{raw == "%APPFOLDER%" ? "C:\\Program Files\\Demo" : raw, raw.empty()};
    });
    const auto& top = components[0].Folders->Children;
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(top[0].first, "C:\\Program Files\\Demo");
    EXPECT_EQ(top[0].second->RawName, "%APPFOLDER%");
    EXPECT_EQ(top[0].second->Entries, "");
    const auto& help = top[0].second->Children;
    ASSERT_EQ(help.size(), 1u);
    EXPECT_EQ(help[0].first, "Help");
    EXPECT_EQ(help[0].second->Entries, entries);
    EXPECT_EQ(package::JoinFolderPath(top[0].first, help[0].first), "C:\\Program Files\\Demo\\Help");

    const auto& second = components[1].Folders->Children;
    ASSERT_EQ(second.size(), 1u);
    EXPECT_TRUE(second[0].second->Shared);
    EXPECT_EQ(second[0].second->Entries, entries);
    // Joining an empty name still adds the backslash, while a path that already ends in one, such
    // as a drive root, gets no second.
    EXPECT_EQ(package::JoinFolderPath("C:\\Data", ""), "C:\\Data\\");
    EXPECT_EQ(package::JoinFolderPath("C:\\", "x"), "C:\\x");

    package::RefreshTopLevelPaths(components, [](const std::string& raw) { return package::Expansion{"D:\\" + raw}; });
    // The new path is built from the kept RawName, not from the path expanded earlier; otherwise
    // it would read "D:\C:\Program Files\Demo".
    EXPECT_EQ(components[0].Folders->Children[0].first, "D:\\%APPFOLDER%");
}

TEST_F(Sections, FolderTreesNestedBeyondTheLimitAreRefused) {
    std::string trees;
    // Runs MaxFolderDepth + 2 times. No folder is closed, so each name lies inside the one before
    // it.
    for (int i = 0; i <= package::MaxFolderDepth + 1; ++i) trees += "\x01x";
    auto& p = Open(trees);
    std::vector<package::TComponent> components(1);
    EXPECT_THROW(package::ReadFolderTrees(p, components, package::NoExpansion), base::EDamagedPackage);
}

TEST_F(Sections, EntryBlocksDecodeEveryTypeAndSkipUnknownBytes) {
    // The byte 10 is the unknown one and is passed over. The file entry follows with flags 85 and
    // the number 7, low byte first. In the shortcut, the zero after "desc" is the length of the
    // empty arguments, and FF FF is read as NoFile. The literal is split before "desc" because d
    // is a hex digit.
    std::string block = std::string("\x10", 1) + std::string("\x85\x07\x00", 3) +
                        std::string(
                            "\x40\x03\x00\x07My Tool\x04"
                            "desc\x00\x12\xFF\xFF",
                            20) +
                        std::string("\x20\x0Ehttp://example\x04Site\x03\x09\x00", 24);
    auto entries = package::DecodeEntries(block, "Bin");
    ASSERT_EQ(entries.size(), 3u);
    auto file = std::get<package::FileEntry>(entries[0]);
    EXPECT_EQ(file.FileNumber, 7);
    EXPECT_EQ(file.OverwriteMode(), 1);
    EXPECT_TRUE(file.RegisterAfterInstall());
    auto link = std::get<package::ShortcutEntry>(entries[1]);
    EXPECT_EQ(link.Target, 3);
    EXPECT_EQ(link.Name, "My Tool");
    EXPECT_EQ(link.Description, "desc");
    EXPECT_EQ(link.Arguments, "");
    EXPECT_EQ(link.IconIndex, 2);  // the high four bits of the icon byte are not used
    EXPECT_EQ(link.IconFile, package::NoFile);
    auto url = std::get<package::UrlEntry>(entries[2]);
    EXPECT_EQ(url.Address, "http://example");
    EXPECT_EQ(url.Name, "Site");
    EXPECT_EQ(url.IconFile, 9);
    EXPECT_EQ(package::DecodeEntries(package::EncodeEntries(entries), "Bin").size(), 3u);

    // Ten bytes cover the unknown byte, the whole file entry and the shortcut up to "My", two of
    // the seven characters its name length promises.
    try {
        package::DecodeEntries(block.substr(0, 10), "Bin");
        FAIL() << "a cut entry was accepted";
    } catch (const base::EDamagedPackage& e) {
        EXPECT_NE(std::string(e.what()).find("folder Bin"), std::string::npos);
    }
}

TEST_F(Sections, FileTableCountsStartupFilesFirst) {
    const uint32_t n = 2;
    // The tables are stored column by column: the positions of all files, then all dates, and so
    // on. A version takes two numbers, the low half first, so that column has four numbers for two
    // files.
    std::string tables;
    for (uint32_t v : {0xFFFFFFFFu, 1000u}) tables += Le32(v);                       // data positions
    for (uint32_t v : {0x58210000u, 0x58220000u}) tables += Le32(v);                 // dates
    for (uint32_t v : {package::NoVersion, 0u, 3u, 0x00020000u}) tables += Le32(v);  // versions
    for (uint32_t v : {10u, 20u}) tables += Le32(v);                                 // sizes
    for (uint32_t v : {0xAAu, 0xBBu}) tables += Le32(v);                             // CRCs
    auto& p = Open(Block("UnVantle.exe") + tables);
    package::FileTable t;
    // Must be set before the read: these names take the first file numbers and count towards the
    // length of each column. One name here and one in the block make two files.
    t.TempFileNames = {"readme.txt"};
    package::ReadFileTable(p, t);
    ASSERT_EQ(t.Count(), n);
    EXPECT_EQ(t.FileNameOf(0), "readme.txt");
    EXPECT_EQ(t.FileNameOf(1), "UnVantle.exe");
    EXPECT_EQ(t.UninstallerNumber(), 1u);
    EXPECT_THROW(t.FileNameOf(2), base::EDamagedPackage);
    // The stored FFFFFFFF is read as a signed number.
    EXPECT_EQ(t.FileDataPos[0], -1);
    EXPECT_FALSE(t.FileVersions[0].HasVersion());
    EXPECT_EQ(t.FileVersions[1].Low, 3u);
    EXPECT_EQ(t.FileVersions[1].High, 0x00020000u);
    EXPECT_EQ(t.FileSizes[1], 20);
    EXPECT_EQ(t.FileCrcs[1], 0xBBu);
    EXPECT_EQ(t.InstalledPaths, (std::vector<std::string>{"", ""}));
}

TEST_F(Sections, AFileTableCutShortFailsBeforeAllocating) {
    // A file needs six numbers of four bytes across the columns, 24 bytes in all, but only four
    // bytes follow the names.
    auto& p = Open(Block("a\nb\nc") + Le32(1));
    package::FileTable t;
    EXPECT_THROW(package::ReadFileTable(p, t), base::EInOutError);
}

TEST_F(Sections, FileTypesDecodeWithTheirDisplayText) {
    package::TFileType text;
    text.Register = true;
    text.Description = "Text document";
    text.Extension = ".txt";
    text.IconFile = 4;
    package::TFileTypeAction open, print;
    open.Verb = "Open";
    open.ProgramFile = 4;
    open.Arguments = "\"%1\"";
    // The verb keeps its capitals through encoding and decoding, while the display text shows the
    // lower-case "print".
    print.Verb = "PRINT";
    print.Arguments = "/p \"%1\"";
    text.Actions.push_back({"open", open});
    text.Actions.push_back({"print", print});
    package::TFileType bare;
    // Without actions, the display text has no brackets at all, not an empty pair.
    bare.Description = "Data";
    bare.Extension = ".dat";
    std::string block = package::EncodeFileTypes({text, bare});
    auto types = package::DecodeFileTypes(block);
    ASSERT_EQ(types.size(), 2u);
    EXPECT_EQ(package::FileTypeDisplayText(types[0]), ".txt -> Text document (open, print)");
    EXPECT_EQ(types[0].Actions[1].second.Verb, "PRINT");
    EXPECT_EQ(types[0].Actions[1].second.Arguments, "/p \"%1\"");
    EXPECT_EQ(package::FileTypeDisplayText(types[1]), ".dat -> Data");
    EXPECT_FALSE(types[1].Register);
    EXPECT_THROW(package::DecodeFileTypes(block.substr(0, 20)), base::EDamagedPackage);
}

TEST_F(Sections, FinishOptionsReadOnlyThePresentParts) {
    std::string withRun =
        std::string("\x85\x03\x00", 3) + Block("/quiet") + std::string("\x05\x00", 2) + Block("/remove") + "\x01";
    // This record has no block of parameters: behind the flags come a two-byte uninstall index of
    // 0 and the shortcut byte. It is read straight after the first one, so a byte too many or too
    // few taken there would shift all of its values.
    std::string bare = std::string("\x80\x00\x00\x00", 4);
    auto& p = Open(withRun + bare);
    package::FinishOptions a, b;
    package::ReadFinishOptions(p, a);
    EXPECT_EQ(a.FinishFlags, 0x85);
    EXPECT_EQ(a.RunFileIndex, 3);
    EXPECT_EQ(a.RunParameters, "/quiet");
    EXPECT_EQ(a.UninstallRunIndex, 5);
    EXPECT_EQ(a.UninstallRunParameters, "/remove");
    EXPECT_TRUE(a.UninstallShortcut);
    package::ReadFinishOptions(p, b);
    EXPECT_EQ(b.FinishFlags, 0x80);
    EXPECT_EQ(b.UninstallRunIndex, 0);
    EXPECT_FALSE(b.UninstallShortcut);
}

}  // namespace
