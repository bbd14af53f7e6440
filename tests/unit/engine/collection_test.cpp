// Collecting the entries of folder trees into the installation's lists.
#include <gtest/gtest.h>

#include "base/errors.h"
#include "engine/collection.h"
#include "package/writer/writer.h"
#include "tests/support/sandbox/product_draft.h"

namespace engine_test {
namespace {

using package::FileEntry;
using package::ShortcutEntry;
using package::UrlEntry;

// Each test builds a folder tree, has it collected into the lists of `into`, and checks both those
// lists and the paths noted in `table`.
class Collection : public ::testing::Test {
protected:
    package::FileTable table;
    engine::CollectedEntries into;

    void SetUp() override {
        table.TempFileNames = {"readme.txt"};
        // File numbers run through TempFileNames first and then FileNames: 0 is readme.txt, 1
        // tool.exe, 2 manual.hlp, 3 archive.tar.gz and 4 uninst.exe. Adding a temporary file here
        // would shift the numbers used in every test.
        table.FileNames = {"tool.exe", "manual.hlp", "archive.tar.gz", "uninst.exe"};
        // One slot per file number, since collecting stores a file's destination under its number.
        table.InstalledPaths.assign(table.Count(), "");
    }
};

TEST_F(Collection, ChildrenComeBeforeTheFoldersOwnEntries) {
    auto app = Folder("C:\\App", {FileEntry{0x00, 1}});
    // The flag byte 0x05 comes out as Mode 1 with Register set; 0x02 below comes out as Mode 2.
    AddChild(*app, Folder("Help", {FileEntry{0x05, 2}}));
    AddChild(*app, Folder("", {FileEntry{0x02, 0}}));  // a name of length 0: the folder itself
    engine::CollectEntries("C:\\App", *app, table, into);
    ASSERT_EQ(into.FileList.size(), 3u);
    EXPECT_EQ(into.FileList[0].Path, "C:\\App\\Help\\manual.hlp");
    EXPECT_EQ(into.FileList[0].Mode, 1);
    EXPECT_TRUE(into.FileList[0].Register);
    // The nameless child adds no path component, yet as a child it still comes ahead of tool.exe,
    // the folder's own entry.
    EXPECT_EQ(into.FileList[1].Path, "C:\\App\\readme.txt");
    EXPECT_EQ(into.FileList[1].Mode, 2);
    EXPECT_EQ(into.FileList[2].Path, "C:\\App\\tool.exe");
    EXPECT_EQ(table.InstalledPaths[0], "C:\\App\\readme.txt");
}

TEST_F(Collection, ShortcutsTakeTheTargetsNameAndUrlsTheirOwn) {
    // The folder's trailing backslash must not be doubled in the paths built from it.
    auto menu = Folder("C:\\Menu\\", {ShortcutEntry{3, "", "", "", 0, package::NoFile},
                                      ShortcutEntry{1, "My Tool", "Starts it", "/x", 4, 2},
                                      UrlEntry{"http://example.invalid", "Home page", 1, package::NoFile}});
    engine::CollectEntries("C:\\Menu\\", *menu, table, into);
    ASSERT_EQ(into.ShortcutList.size(), 2u);
    // Only the last extension gives way to .lnk: archive.tar.gz becomes archive.tar.lnk.
    EXPECT_EQ(into.ShortcutList[0].LinkPath, "C:\\Menu\\archive.tar.lnk");
    EXPECT_EQ(engine::ShortcutFilePath(into.ShortcutList[0]), "C:\\Menu\\archive.tar.lnk");
    EXPECT_EQ(into.ShortcutList[1].LinkPath, "C:\\Menu\\tool.lnk");
    // LinkPath keeps the target's name even when the shortcut has a name of its own;
    // ShortcutFilePath is what applies "My Tool", and falls back to LinkPath's name when there is
    // none.
    EXPECT_EQ(engine::ShortcutFilePath(into.ShortcutList[1]), "C:\\Menu\\My Tool.lnk");
    EXPECT_EQ(into.ShortcutList[1].IconIndex, 4);
    EXPECT_EQ(into.ShortcutList[1].IconFile, 2);
    ASSERT_EQ(into.UrlList.size(), 1u);
    EXPECT_EQ(into.UrlList[0].Path, "C:\\Menu\\Home page.url");
    EXPECT_EQ(into.UrlList[0].URL, "http://example.invalid");
    EXPECT_TRUE(into.FileList.empty());
}

TEST_F(Collection, BytesOfNoKnownKindAreSkippedOneAtATime) {
    package::TComponentFolder node;
    // The stray byte stands before a valid entry, so the file is found only if reading resumes
    // exactly one byte further on.
    node.Entries = std::string("\x10", 1) + package::EncodeEntries({FileEntry{0x00, 1}});
    engine::CollectEntries("C:\\App", node, table, into);
    ASSERT_EQ(into.FileList.size(), 1u);
    EXPECT_EQ(into.FileList[0].Path, "C:\\App\\tool.exe");
}

TEST_F(Collection, AnEntryBeyondTheFileTableIsADamagedPackage) {
    // Valid numbers end at 4. The cases go beyond that in each place that holds a number: a file
    // (5), a shortcut's target (9), a shortcut's icon (7) and a URL's icon (5). NoFile as an icon
    // is no such error, as the shortcuts test above shows.
    for (const package::Entry& entry :
         std::vector<package::Entry>{FileEntry{0x00, 5}, ShortcutEntry{9, "", "", "", 0, package::NoFile},
                                     ShortcutEntry{1, "", "", "", 0, 7}, UrlEntry{"http://x.invalid", "x", 0, 5}}) {
        package::TComponentFolder node;
        node.Entries = package::EncodeEntries({entry});
        EXPECT_THROW(engine::CollectEntries("C:\\App", node, table, into), base::EDamagedPackage);
    }
}

TEST_F(Collection, TheFileListIsOrderedByNumberKeepingTheCollectionOrderOfEqualOnes) {
    // The numbers sort to d(0), b(1), e(1), a(3), c(3), f(3). A sort that isn't stable could swap
    // b with e, or reorder a, c and f.
    std::vector<engine::FileRecord> list = {{"a", 3}, {"b", 1}, {"c", 3}, {"d", 0}, {"e", 1}, {"f", 3}};
    engine::OrderFileList(list);
    std::string order;
    for (const auto& record : list) order += record.Path;
    EXPECT_EQ(order, "dbeacf");
}

TEST_F(Collection, OnlySelectedOrRequiredComponentsAreCollected) {
    std::vector<package::TComponent> components(3);
    components[0].Selected = true;
    components[1].Required = true;
    // All three components install the same file number into folders of their own, so the paths
    // tell which component was collected; the third is neither selected nor required.
    for (size_t i = 0; i < components.size(); ++i)
        AddChild(*components[i].Folders, Folder("C:\\C" + std::to_string(i), {FileEntry{0x00, 1}}));
    // Stale paths from an earlier collection have to be cleared, or file 2, which no component
    // installs, would still seem to have a destination.
    table.InstalledPaths.assign(table.Count(), "left over");
    engine::CollectedEntries collected = engine::CollectSelectedComponents(components, table);
    ASSERT_EQ(collected.FileList.size(), 2u);
    // Both collected components place file 1, and the later one's path is the one that stays.
    EXPECT_EQ(table.InstalledPaths[1], "C:\\C1\\tool.exe");
    EXPECT_EQ(table.InstalledPaths[2], "");
}

}  // namespace
}  // namespace engine_test
