// Finding the previous installation through the registry's log pointer.
#include <gtest/gtest.h>

#include "engine/log/previous_installation.h"
#include "engine/registration/uninstall_registration.h"
#include "tests/unit/engine/log/previous_log_fixture.h"
#include "tests/support/scratch_sandbox.h"

namespace engine_log_test {
namespace {

const std::string LogPath = AppPath + "\\Vantle.log";

class PreviousInstallation : public ::testing::Test {
protected:
    test_support::ScratchSandbox machine;
    ReleaseTwoChoices package = MakeReleaseTwoChoices();
    std::vector<std::string> texts = NoticeTexts();

    // The value name must be the product name that ReadIt passes in its inputs, as the pointer is
    // looked up by it.
    void Point(const std::string& logPath) {
        auto key = machine.Host().Registry.Create(platform::RootKey::LocalMachine, engine::LogPointerKey);
        ASSERT_TRUE(key && (*key)->SetString("Tallyman", logPath));
    }
    // Passes the date the log itself carries, so the comparison takes the same-release branch.
    // What is read goes into the package member, where a test can check it afterwards.
    engine::PreviousInstallation ReadIt() {
        return engine::ReadPreviousInstallation(machine.Host(), {texts, March5th2003, "Tallyman"}, package.Choices());
    }
};

TEST_F(PreviousInstallation, TheLogThePointerNamesIsRead) {
    machine.Write(LogPath, JoinLines(ReleaseOneLogLines()));
    machine.Write(ProgramPath, "MZ");
    Point(LogPath);
    engine::PreviousInstallation previous = ReadIt();
    EXPECT_EQ(previous.LogPath, LogPath);
    // The same-release notice has four lines, a newer release three.
    EXPECT_EQ(previous.Notice.StatusLines.size(), 4u);
    ASSERT_TRUE(previous.OldFiles);
    // The log names three full paths, but only the program was put on this machine, so the other
    // two drop out.
    EXPECT_EQ(std::vector<std::string>(previous.OldFiles->begin(), previous.OldFiles->end()),
              std::vector<std::string>{ProgramPath});
    EXPECT_EQ(package.Folders.Find("%APPFOLDER%")->Path, "D:\\Moved\\Tallyman");
}

// Covers two ways to have none: no pointer at all, then a pointer to a log that does not exist.
TEST_F(PreviousInstallation, WithoutAPointerOrItsFileThereIsNone) {
    EXPECT_EQ(ReadIt().LogPath, "");
    Point(LogPath);
    engine::PreviousInstallation previous = ReadIt();
    EXPECT_EQ(previous.LogPath, "");
    EXPECT_FALSE(previous.RegistryLog);
}

TEST_F(PreviousInstallation, ALogThatCannotBeReadIsStillThePreviousLog) {
    machine.Write(LogPath, JoinLines(ReleaseOneLogLines()));
    Point(LogPath);
    // Sharing nothing makes any other open fail, so the handle must stay alive until ReadIt has
    // returned.
    auto held =
        machine.Host().Files.OpenForWriting(LogPath, platform::Disposition::OpenExisting, platform::share::None);
    ASSERT_TRUE(held);
    engine::PreviousInstallation previous = ReadIt();
    EXPECT_EQ(previous.LogPath, LogPath);
    EXPECT_TRUE(previous.Notice.StatusLines.empty());
    EXPECT_FALSE(previous.OldFiles);
}

}  // namespace
}  // namespace engine_log_test
