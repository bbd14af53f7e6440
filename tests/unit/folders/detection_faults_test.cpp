// Detection never fails: with any one system or registry call failing, every
// folder still has a value (the fallback where the failed call was needed).
#include <gtest/gtest.h>

#include "folders/system_folders.h"
#include "platform/faults/faulty_host.h"
#include "tests/support/scratch_sandbox.h"

namespace {

TEST(DetectSystemFoldersUnderFaults, EveryFailedCallLeavesAFallback) {
    folders::SystemFolders clean;
    {
        test_support::ScratchSandbox sandbox;
        clean = folders::DetectSystemFolders(sandbox->host());
    }
    uint64_t n = 1;
    for (;; ++n) {
        test_support::ScratchSandbox sandbox;
        platform::faults::FaultyHost faulty(sandbox->host());
        faulty.Plan().FailCall(n);
        folders::SystemFolders f = folders::DetectSystemFolders(faulty.host());
        if (!faulty.Plan().Hit()) {
            EXPECT_EQ(f.StartMenuFolder, clean.StartMenuFolder);
            break;
        }
        for (const std::string* field :
             {&f.WindowsFolder, &f.SystemFolder, &f.SystemDrive, &f.ProgramFilesFolder, &f.CommonFilesFolder,
              &f.StartMenuFolder, &f.ProgramsMenuFolder, &f.StartUpFolder, &f.DesktopFolder, &f.SendToFolder,
              &f.MyDocumentsFolder, &f.AppDataFolder, &f.WininitPath})
            EXPECT_FALSE(field->empty()) << "call " << n;
        ASSERT_LT(n, 200u);
    }
    // Two system calls, three keys opened, thirteen values read.
    EXPECT_EQ(n, 2u + 3u + 13u + 1u);
}

TEST(DetectSystemFoldersUnderFaults, AFailingWindowsFolderFallsBackAndSoDoesAllThatFollowsIt) {
    test_support::ScratchSandbox sandbox;
    sandbox->Registry().Clear();
    platform::faults::FaultyHost faulty(sandbox->host());
    faulty.Plan().FailNth(platform::faults::CallKind::SystemQuery, 1);
    folders::SystemFolders f = folders::DetectSystemFolders(faulty.host());
    EXPECT_EQ(f.WindowsFolder, "C:\\Windows");
    EXPECT_EQ(f.SystemFolder, "C:\\Windows\\System32");  // the second call still answers
    EXPECT_EQ(f.DesktopFolder, "C:\\Windows\\Desktop");
}

}  // namespace
