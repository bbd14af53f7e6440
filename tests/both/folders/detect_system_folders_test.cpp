// The system folders detected on a real system (Windows under Wine, or a fresh
// sandbox) name folders that exist.
#include <gtest/gtest.h>

#include "folders/system_folders.h"
#include "tests/support/fresh_host.h"

namespace {

// The path table holds pointers into f, so f has to stay in scope while the loop runs.
TEST(DetectSystemFoldersOnARealSystem, NamesExistingFoldersWithoutTrailingBackslashes) {
    auto fresh = test_support::FreshHost::Create();
    platform::Host& host = fresh->host();
    folders::SystemFolders f = folders::DetectSystemFolders(host);
    const std::pair<const char*, const std::string*> existing[] = {
        {"Windows", &f.WindowsFolder},
        {"system", &f.SystemFolder},
        {"program files", &f.ProgramFilesFolder},
        {"common files", &f.CommonFilesFolder},
        {"Start menu", &f.StartMenuFolder},
        {"Programs menu", &f.ProgramsMenuFolder},
        {"desktop", &f.DesktopFolder},
        {"documents", &f.MyDocumentsFolder},
        {"application data", &f.AppDataFolder},
    };
    for (const auto& [what, path] : existing) {
        auto bits = host.Files.GetAttributes(*path);
        // The result is tested before it is dereferenced: a path whose attributes cannot be read
        // fails the expectation instead of yielding bits.
        EXPECT_TRUE(bits && (*bits & platform::attr::Directory)) << what << ": " << *path;
        EXPECT_NE(path->back(), '\\') << what;
    }
    // The drive is a letter and a colon with no backslash, two characters: a Windows folder of
    // C:\WINDOWS gives C:.
    EXPECT_EQ(f.SystemDrive, folders::DrivePart(f.WindowsFolder));
    EXPECT_EQ(f.SystemDrive.size(), 2u);
    EXPECT_EQ(f.WininitPath, f.WindowsFolder + "\\WININIT.INI");
    // rfind with start 0 can match at the beginning alone, so this asks that the system folder's
    // path begins with the Windows folder's.
    EXPECT_EQ(f.SystemFolder.rfind(f.WindowsFolder, 0), 0u);
}

}  // namespace
