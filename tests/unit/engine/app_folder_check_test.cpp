// The application folders a run refuses before it writes anything: a
// drive's root and the system's own folders, in any case and with or
// without a trailing backslash; folders below them are the product's own.
#include <gtest/gtest.h>

#include "engine/app_folder_check.h"

namespace {

// Both functions under test get this invented layout as an argument, so the verdicts don't depend
// on the machine that runs the tests. A table drives WhyAppFolderRefused, which answers with a
// reason or with nothing; RefuseSharedAppFolder is then called with a drive's root and has to
// throw.
folders::SystemFolders System() {
    folders::SystemFolders s;
    s.WindowsFolder = "C:\\Windows";
    s.SystemFolder = "C:\\Windows\\System32";
    s.ProgramFilesFolder = "C:\\Program Files";
    s.CommonFilesFolder = "C:\\Program Files\\Common Files";
    s.DesktopFolder = "C:\\Users\\User\\Desktop";
    s.ProgramsMenuFolder = "C:\\Users\\User\\Start Menu\\Programs";
    return s;
}

TEST(AppFolderCheck, RefusesTheRootsAndTheSystemsFolders) {
    struct Case {
        const char* Folder;
        std::optional<std::string> Why;
    };
    // A drive without its backslash ("D:") and the top of a network share count as roots too.
    // C:\Apps passes because it is neither a root nor one of the folders in System().
    const Case cases[] = {
        {"C:\\", "the root of a drive"},
        {"D:", "the root of a drive"},
        {"\\\\server\\share\\", "the root of a drive"},
        {"c:\\windows", "the Windows folder"},
        {"C:\\Windows\\System32\\", "the system folder"},
        {"C:\\PROGRAM FILES", "the folder of all programs"},
        {"C:\\Users\\User\\Desktop", "the desktop"},
        {"C:\\Users\\User\\Start Menu\\Programs", "the Start menu's programs folder"},
        {"C:\\Program Files\\Tallyman", std::nullopt},
        {"C:\\Windows\\Tallyman", std::nullopt},
        {"\\\\server\\share\\Tallyman", std::nullopt},
        {"C:\\Apps", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Folder);
        // Comparing optionals keeps "not refused" (nullopt) apart from a refusal whose reason is
        // wrong.
        EXPECT_EQ(engine::WhyAppFolderRefused(c.Folder, System()), c.Why);
    }
}

TEST(AppFolderCheck, TheRefusalNamesTheFolderAndWhy) {
    try {
        engine::RefuseSharedAppFolder("C:\\", System());
        // Reached only when nothing was thrown; without it an accepted root would pass the test
        // silently.
        ADD_FAILURE() << "accepted";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("The application folder C:\\ is the root of a drive"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("C:\\Program Files\\Product"), std::string::npos);
    }
}

}  // namespace
