// System folder detection over the sandbox's system answers and registry.
#include <gtest/gtest.h>

#include "folders/system_folders.h"
#include "tests/support/scratch_sandbox.h"

namespace {

using folders::DetectSystemFolders;
using folders::SystemFolders;
using platform::RootKey;
using platform::WindowsFamily;

// Gives the folder detection chosen system answers and registry values and compares the folders it
// returns. Detect stages each run: it sets the answers and the Windows family, clears the
// registry, writes the given values and starts the detection, so runs can share one sandbox. A
// folder comes from its registry value when there is a usable one and is otherwise built from a
// folder above it, in the end from the Windows folder or its drive. The tests put values at
// different points of that chain and check what follows them. DrivePart, which splits off the
// drive, is tested on its own at the end.
constexpr const char* CurrentVersion = "Software\\Microsoft\\Windows\\CurrentVersion";
// Used below both roots: the current user's key holds personal folders, the local machine's key
// the "Common" ones.
constexpr const char* ShellFolders = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

struct Value {
    RootKey root;
    const char* key;
    const char* name;
    // Owns its text, since one case builds a string of 261 characters at run time.
    std::string text;
};

// A system that reports `windows` (none: the call fails), on `family`, whose
// registry holds only `values`.
SystemFolders Detect(test_support::ScratchSandbox& sandbox, std::optional<std::string> windows, WindowsFamily family,
                     const std::vector<Value>& values) {
    // A reference, so that the assignments below reach the sandbox and not a copy.
    auto& settings = sandbox->System().Settings();
    settings.WindowsFolder = windows;
    // Both answers fail together when no Windows folder is given, so a test can then see the
    // fallback for each.
    settings.SystemFolder = windows ? std::optional(*windows + "\\System32") : std::nullopt;
    settings.Family = family;
    // Removes what the sandbox starts with and what an earlier run on it wrote; otherwise the
    // values of one case would leak into the next.
    sandbox->Registry().Clear();
    for (const Value& v : values) {
        auto key = sandbox->Registry().Create(v.root, v.key);
        // The key is checked before it is used. This is an EXPECT because an ASSERT returns
        // without a value, which a function with a result does not allow.
        EXPECT_TRUE(key && (*key)->SetString(v.name, v.text));
    }
    return DetectSystemFolders(sandbox->host());
}

// Two bases are at work: Program Files and My Documents hang from the drive, "C:", while the menu,
// desktop, SendTo and application data folders hang from "C:\WINNT".
TEST(DetectSystemFolders, WithoutRegistryValuesEverythingFollowsTheWindowsFolder) {
    test_support::ScratchSandbox sandbox;
    SystemFolders f = Detect(sandbox, "C:\\WINNT", WindowsFamily::Nt, {});
    EXPECT_EQ(f.WindowsFolder, "C:\\WINNT");
    EXPECT_EQ(f.SystemFolder, "C:\\WINNT\\System32");
    EXPECT_EQ(f.SystemDrive, "C:");
    EXPECT_EQ(f.WininitPath, "C:\\WINNT\\WININIT.INI");
    EXPECT_EQ(f.ProgramFilesFolder, "C:\\Program Files");
    EXPECT_EQ(f.CommonFilesFolder, "C:\\Program Files\\Common Files");
    EXPECT_EQ(f.StartMenuFolder, "C:\\WINNT\\Start Menu");
    EXPECT_EQ(f.ProgramsMenuFolder, "C:\\WINNT\\Start Menu\\Programs");
    EXPECT_EQ(f.StartUpFolder, "C:\\WINNT\\Start Menu\\Programs\\StartUp");
    EXPECT_EQ(f.DesktopFolder, "C:\\WINNT\\Desktop");
    EXPECT_EQ(f.SendToFolder, "C:\\WINNT\\SendTo");
    EXPECT_EQ(f.MyDocumentsFolder, "C:\\My Documents");
    EXPECT_EQ(f.AppDataFolder, "C:\\WINNT\\Application Data");
}

TEST(DetectSystemFolders, FallbacksWhenTheSystemGivesNoFolders) {
    test_support::ScratchSandbox sandbox;
    // On this family the fallback for the system folder is "System", not "System32".
    SystemFolders f = Detect(sandbox, std::nullopt, WindowsFamily::Windows, {});
    EXPECT_EQ(f.WindowsFolder, "C:\\Windows");
    EXPECT_EQ(f.SystemFolder, "C:\\Windows\\System");
    EXPECT_EQ(f.SystemDrive, "C:");
    // The closing backslash is cut from the reported folder. For a network path, server and share
    // together act as the drive, so My Documents lands directly below the share.
    SystemFolders network = Detect(sandbox, "\\\\server\\share\\Windows\\", WindowsFamily::Windows, {});
    EXPECT_EQ(network.WindowsFolder, "\\\\server\\share\\Windows");
    EXPECT_EQ(network.SystemDrive, "\\\\server\\share");
    EXPECT_EQ(network.MyDocumentsFolder, "\\\\server\\share\\My Documents");
    // A path with neither drive letter nor share has no drive part, so the drive falls back to
    // "C:".
    SystemFolders driveless = Detect(sandbox, "Windows", WindowsFamily::Windows, {});
    EXPECT_EQ(driveless.SystemDrive, "C:");
}

// Common Files is placed below whatever Program Files turned out to be, unless it has a value of
// its own, as with "E:\Shared". An empty value and one of 261 characters count as missing.
// "%SystemDrive%" is passed on as it stands, not expanded.
TEST(DetectSystemFolders, ProgramFilesFromTheRegistry) {
    test_support::ScratchSandbox sandbox;
    struct Case {
        std::vector<Value> values;
        std::string programFiles, commonFiles;
    } cases[] = {
        {{{RootKey::LocalMachine, CurrentVersion, "ProgramFilesDir", "D:\\Apps\\"}},
         "D:\\Apps",
         "D:\\Apps\\Common Files"},
        {{{RootKey::LocalMachine, CurrentVersion, "ProgramFilesDir", "D:\\Apps"},
          {RootKey::LocalMachine, CurrentVersion, "CommonFilesDir", "E:\\Shared"}},
         "D:\\Apps",
         "E:\\Shared"},
        {{{RootKey::LocalMachine, CurrentVersion, "ProgramFilesDir", ""}},
         "C:\\Program Files",
         "C:\\Program Files\\Common Files"},
        {{{RootKey::LocalMachine, CurrentVersion, "ProgramFilesDir", std::string(261, 'x')}},
         "C:\\Program Files",
         "C:\\Program Files\\Common Files"},
        {{{RootKey::LocalMachine, CurrentVersion, "ProgramFilesDir", "%SystemDrive%\\Apps"}},
         "%SystemDrive%\\Apps",
         "%SystemDrive%\\Apps\\Common Files"},
    };
    for (const Case& c : cases) {
        SystemFolders f = Detect(sandbox, "C:\\Windows", WindowsFamily::Nt, c.values);
        EXPECT_EQ(f.ProgramFilesFolder, c.programFiles);
        EXPECT_EQ(f.CommonFilesFolder, c.commonFiles);
    }
}

TEST(DetectSystemFolders, AValueOfAnotherTypeIsReadAsText) {
    test_support::ScratchSandbox sandbox;
    // Called for its staging alone: it sets the answers and empties the registry before the binary
    // value is written.
    Detect(sandbox, "C:\\Windows", WindowsFamily::Nt, {});
    auto key = sandbox->Registry().Create(RootKey::LocalMachine, CurrentVersion);
    // The length is given because the data contains a null: 6 characters of path, the null and 4
    // more make 11. Only the part before the null may appear in the result.
    ASSERT_TRUE(key && (*key)->SetBinary("ProgramFilesDir", std::string("D:\\Bin\0junk", 11)));
    EXPECT_EQ(DetectSystemFolders(sandbox->host()).ProgramFilesFolder, "D:\\Bin");
}

// A value moves the folders below it and never those above. "Start Menu" takes Programs and
// StartUp along to D:\Menu, while "Programs" moves StartUp but leaves the Start menu at its
// default.
TEST(DetectSystemFolders, MenuFoldersFollowTheOnesAboveThem) {
    test_support::ScratchSandbox sandbox;
    SystemFolders f = Detect(sandbox, "C:\\Windows", WindowsFamily::Windows,
                             {{RootKey::CurrentUser, ShellFolders, "Start Menu", "D:\\Menu\\"}});
    EXPECT_EQ(f.StartMenuFolder, "D:\\Menu");
    EXPECT_EQ(f.ProgramsMenuFolder, "D:\\Menu\\Programs");
    EXPECT_EQ(f.StartUpFolder, "D:\\Menu\\Programs\\StartUp");
    SystemFolders programs = Detect(sandbox, "C:\\Windows", WindowsFamily::Windows,
                                    {{RootKey::CurrentUser, ShellFolders, "Programs", "D:\\Progs"}});
    EXPECT_EQ(programs.StartMenuFolder, "C:\\Windows\\Start Menu");
    EXPECT_EQ(programs.StartUpFolder, "D:\\Progs\\StartUp");
}

// Here each value replaces its own folder. "Personal" is the registry's name for the documents
// folder, and a "Startup" value takes precedence over the path built from Programs.
TEST(DetectSystemFolders, PerUserFoldersReplaceTheDefaults) {
    test_support::ScratchSandbox sandbox;
    SystemFolders f = Detect(sandbox, "C:\\Windows", WindowsFamily::Windows,
                             {{RootKey::CurrentUser, ShellFolders, "Desktop", "D:\\Desk"},
                              {RootKey::CurrentUser, ShellFolders, "SendTo", "D:\\Send"},
                              {RootKey::CurrentUser, ShellFolders, "Personal", "D:\\Docs"},
                              {RootKey::CurrentUser, ShellFolders, "AppData", "D:\\Data\\"},
                              {RootKey::CurrentUser, ShellFolders, "Startup", "D:\\Up"}});
    EXPECT_EQ(f.DesktopFolder, "D:\\Desk");
    EXPECT_EQ(f.SendToFolder, "D:\\Send");
    EXPECT_EQ(f.MyDocumentsFolder, "D:\\Docs");
    EXPECT_EQ(f.AppDataFolder, "D:\\Data");
    EXPECT_EQ(f.StartUpFolder, "D:\\Up");
}

TEST(DetectSystemFolders, CommonFoldersCountOnlyOnTheNtFamily) {
    test_support::ScratchSandbox sandbox;
    std::vector<Value> values = {
        {RootKey::CurrentUser, ShellFolders, "Programs", "D:\\User\\Programs"},
        {RootKey::CurrentUser, ShellFolders, "Startup", "D:\\User\\StartUp"},
        {RootKey::CurrentUser, ShellFolders, "SendTo", "D:\\User\\SendTo"},
        {RootKey::LocalMachine, ShellFolders, "Common Programs", "D:\\All\\Programs"},
        {RootKey::LocalMachine, ShellFolders, "Common Desktop", "D:\\All\\Desktop"},
    };
    // A common value wins over the user's own, so Programs comes from D:\All. Where the local
    // machine has no value, the user's is taken before any default, as for SendTo.
    SystemFolders nt = Detect(sandbox, "C:\\Windows", WindowsFamily::Nt, values);
    EXPECT_EQ(nt.ProgramsMenuFolder, "D:\\All\\Programs");
    EXPECT_EQ(nt.StartUpFolder, "D:\\User\\StartUp");  // no "Common Startup"
    EXPECT_EQ(nt.DesktopFolder, "D:\\All\\Desktop");
    EXPECT_EQ(nt.SendToFolder, "D:\\User\\SendTo");
    // The same values give another result here: the common ones are ignored, so Programs is the
    // user's, and the desktop, which has no user value, goes back to the Windows folder.
    SystemFolders older = Detect(sandbox, "C:\\Windows", WindowsFamily::Windows, values);
    EXPECT_EQ(older.ProgramsMenuFolder, "D:\\User\\Programs");
    EXPECT_EQ(older.DesktopFolder, "C:\\Windows\\Desktop");
}

// A drive letter keeps its case, and a network path is cut after the share. A server without a
// share is returned whole. A path with neither gives empty text, which leaves the choice of a
// fallback to the caller.
TEST(DrivePart, LettersAndShares) {
    struct Case {
        const char* path;
        const char* drive;
    } cases[] = {
        {"C:\\Windows", "C:"},
        {"d:", "d:"},
        {"\\\\server\\share\\dir", "\\\\server\\share"},
        {"\\\\server\\share", "\\\\server\\share"},
        {"\\\\server", "\\\\server"},
        {"Windows", ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(folders::DrivePart(c.path), c.drive) << c.path;
}

}  // namespace
