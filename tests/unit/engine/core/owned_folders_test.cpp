// The folders a product owns, and which paths lie below them.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/owned_folders.h"

namespace {

// ResolvedPath works on the text of a path and yields either one plain full form or nullopt when
// the path can't be pinned down. IsOwnedPath and OwnedFolders build on that: a path that doesn't
// resolve is owned by nobody.
TEST(ResolvedPath, ResolvesDotsSeparatorsAndCase) {
    struct Case {
        // A std::string rather than a char pointer, because one case holds a NUL byte. Its length
        // of 10 is given explicitly; otherwise the text would end at C:\App\a, an ordinary path.
        std::string Path;
        std::optional<std::string> Resolved;
    };
    // Going up stops at the root: C:\..\..\x gives C:\x, and for a network path the root is the
    // share, not the server. A root keeps its trailing backslash while other folders lose theirs.
    // Windows drops trailing dots and spaces from names and takes NUL or con.txt as devices, so
    // such paths could reach something other than what their text says.
    const Case cases[] = {
        {"C:\\App\\Bin\\tool.dll", "C:\\App\\Bin\\tool.dll"},
        {"C:\\App\\", "C:\\App"},
        {"C:\\App\\..\\Windows\\System32\\x.dll", "C:\\Windows\\System32\\x.dll"},
        {"C:\\App\\.\\Bin\\\\tool.dll", "C:\\App\\Bin\\tool.dll"},
        {"C:/App/../Windows/x.dll", "C:\\Windows\\x.dll"},
        {"C:\\..\\..\\x", "C:\\x"},
        {"C:\\", "C:\\"},
        {"C:\\App\\..", "C:\\"},
        {"\\\\server\\share\\App\\x", "\\\\server\\share\\App\\x"},
        {"\\\\server\\share\\..\\..\\x", "\\\\server\\share\\x"},
        {"\\\\server\\share", "\\\\server\\share\\"},
        // Not full paths.
        {"", std::nullopt},
        {"App\\x", std::nullopt},
        {"..\\x", std::nullopt},
        {"\\Windows\\x", std::nullopt},
        {"C:Windows\\x", std::nullopt},
        {"C:", std::nullopt},
        {"1:\\x", std::nullopt},
        {"\\\\server", std::nullopt},
        {"\\\\?\\C:\\Windows\\x", std::nullopt},
        {"\\\\.\\C:\\Windows\\x", std::nullopt},
        // Names Windows takes as other ones.
        {"C:\\App\\x.dll:stream", std::nullopt},
        {"C:\\App\\...\\x", std::nullopt},
        {"C:\\App.\\x", std::nullopt},
        {"C:\\App \\x", std::nullopt},
        {"C:\\App\\NUL", std::nullopt},
        {"C:\\App\\con.txt", std::nullopt},
        {std::string("C:\\App\\a\0b", 10), std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::ResolvedPath(c.Path), c.Resolved) << c.Path;
}

class OwnedFolders : public ::testing::Test {
protected:
    // The Windows folder, then the system folder. No shell folders are given here; the tests that
    // need them build their own object.
    engine::OwnedFolders owned{"C:\\Windows", "C:\\Windows\\System32"};
};

TEST_F(OwnedFolders, OwnsWhatLiesStrictlyBelowItsFolders) {
    ASSERT_TRUE(owned.Add("C:\\Program Files\\Product"));
    // Lies below the Windows folder, which is allowed, and is given with a trailing backslash that
    // must not affect the matching.
    ASSERT_TRUE(owned.Add("C:\\Windows\\Start Menu\\Programs\\Product\\"));
    ASSERT_TRUE(owned.Add("\\\\server\\share\\Product"));
    struct Case {
        std::string Path;
        bool Owned;
    };
    // Matching goes by whole components: Product2 begins with the text of Product but is a
    // different folder. Dots are resolved before comparing, so Product\Bin\..\old.dll stays
    // inside, whereas Product\..\..\Windows\System32\kernel32.dll ends up in the system folder.
    const Case cases[] = {
        {"C:\\Program Files\\Product\\tool.exe", true},
        {"c:\\PROGRAM FILES\\product\\Bin\\x.dll", true},
        {"C:\\Program Files\\Product\\Bin\\..\\old.dll", true},
        {"C:\\Windows\\Start Menu\\Programs\\Product\\Tool.lnk", true},
        {"\\\\server\\share\\Product\\data.bin", true},
        {"C:\\Program Files\\Product", false},  // the folder itself
        {"C:\\Program Files\\Product\\", false},
        {"C:\\Program Files\\Product2\\tool.exe", false},
        {"C:\\Program Files\\Other\\tool.exe", false},
        {"C:\\Program Files\\Product\\..\\..\\Windows\\System32\\kernel32.dll", false},
        {"C:\\Program Files\\Product/../Other/x", false},
        {"C:\\Windows\\System32\\x.dll", false},
        {"C:\\Users\\me\\Documents\\thesis.doc", false},
        {"Product\\tool.exe", false},
        {"C:\\Program Files\\Product\\x.dll:evil", false},
        {"C:\\Program Files\\Product\\NUL", false},
        {"\\\\?\\C:\\Program Files\\Product\\tool.exe", false},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::IsOwnedPath(owned, c.Path), c.Owned) << c.Path;
}

TEST_F(OwnedFolders, NeverOwnsSystemFoldersRootsOrWhatHoldsThem) {
    // Some of these are forbidden only once resolved: C:\Windows\.. is the drive's root, and
    // C:\Program Files\..\Windows is the Windows folder. Others, such as "C:", the empty string
    // and the NUL device, don't resolve at all.
    for (std::string folder : {"C:\\Windows", "c:\\windows\\", "C:\\Windows\\System32", "C:\\", "D:\\",
                               "C:", "C:\\Windows\\..", "C:\\Program Files\\..\\Windows", "\\\\server\\share", "",
                               "%APPFOLDER%", "relative\\folder", "C:\\Program Files\\NUL"})
        EXPECT_FALSE(owned.Add(folder)) << folder;
    EXPECT_TRUE(owned.Folders().empty());
    EXPECT_FALSE(engine::IsOwnedPath(owned, "C:\\Windows\\System32\\x.dll"));
    EXPECT_FALSE(engine::IsOwnedPath(owned, "D:\\x"));
}

TEST_F(OwnedFolders, FoldersBelowTheWindowsFolderMayBeOwned) {
    ASSERT_TRUE(owned.Add("C:\\Windows\\Fonts\\Product"));
    EXPECT_TRUE(engine::IsOwnedPath(owned, "C:\\Windows\\Fonts\\Product\\face.ttf"));
    // Owning a product's folder gives no claim to its siblings in Fonts.
    EXPECT_FALSE(engine::IsOwnedPath(owned, "C:\\Windows\\Fonts\\arial.ttf"));
}

// A folder below the system folder is the system's too (drivers\etc).
TEST_F(OwnedFolders, NothingAtOrBelowTheSystemFolderIsOwned) {
    // Unlike the Windows folder, which is refused only itself, the system folder is refused with
    // its whole subtree, in any case of letters.
    for (const char* folder :
         {"C:\\Windows\\System32\\drivers", "C:\\Windows\\System32\\drivers\\etc", "c:\\windows\\system32\\Product"})
        EXPECT_FALSE(owned.Add(folder)) << folder;
    EXPECT_FALSE(engine::IsOwnedPath(owned, "C:\\Windows\\System32\\drivers\\etc\\hosts"));
}

// Shell folders, and the folders that hold one, are no install folders; a
// folder below one is, and AddShellFolder takes the shell folder itself.
TEST(OwnedFoldersWithShellFolders, NoShellFolderOrFolderHoldingOneIsAnInstallFolder) {
    const std::vector<std::string> shell = {"C:\\Program Files", "C:\\Users\\User\\Documents",
                                            "C:\\Users\\User\\Desktop"};
    engine::OwnedFolders owned("C:\\Windows", "C:\\Windows\\System32", shell);
    // C:\Users and C:\Users\User are not in the list but hold Documents and Desktop. The last path
    // resolves to C:\Users\User.
    for (const char* folder : {"C:\\Program Files", "c:\\program files\\", "C:\\Users\\User\\Documents",
                               "C:\\Users\\User", "C:\\Users", "C:\\Users\\User\\Desktop\\.."})
        EXPECT_FALSE(owned.Add(folder)) << folder;
    EXPECT_TRUE(owned.Add("C:\\Program Files\\Tallyman"));
    EXPECT_TRUE(owned.Add("C:\\Users\\User\\Documents\\Tallyman Data"));
    // Checked before AddShellFolder, so that the same path being owned afterwards can only come
    // from that call.
    EXPECT_FALSE(engine::IsOwnedPath(owned, "C:\\Users\\User\\Desktop\\x.lnk"));
    EXPECT_TRUE(owned.AddShellFolder("C:\\Users\\User\\Desktop"));
    EXPECT_TRUE(engine::IsOwnedPath(owned, "C:\\Users\\User\\Desktop\\x.lnk"));
    // AddShellFolder relaxes the rule for shell folders alone; the system folder stays refused.
    EXPECT_FALSE(owned.AddShellFolder("C:\\Windows\\System32"));
}

TEST(OwnedFoldersOfAnotherSystem, TheForbiddenFoldersFollowTheSystem) {
    engine::OwnedFolders owned("D:\\WINNT", "D:\\WINNT\\SYSTEM32");
    EXPECT_FALSE(owned.Add("D:\\WINNT"));
    // With Windows on drive D:, C:\Windows is an ordinary folder. The check goes by the folders
    // passed to the constructor, not by well-known names.
    EXPECT_TRUE(owned.Add("C:\\Windows"));
    EXPECT_TRUE(engine::IsOwnedPath(owned, "C:\\Windows\\x.dll"));
}

TEST_F(OwnedFolders, KeepsEachFolderOnceInItsResolvedForm) {
    EXPECT_TRUE(owned.Add("C:\\App\\"));
    // Adding a folder again under another spelling returns true but stores nothing new.
    EXPECT_TRUE(owned.Add("c:/app"));
    EXPECT_TRUE(owned.Add("C:\\Data\\.\\Product"));
    // The spelling added first is the one kept: C:\App, not c:\app.
    EXPECT_EQ(owned.Folders(), (std::vector<std::string>{"C:\\App", "C:\\Data\\Product"}));
}

}  // namespace
