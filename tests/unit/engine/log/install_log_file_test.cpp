// The install log file: written beside the old one and put in its place at
// the close; a log whose writing failed is dropped and the old one stays.
#include <gtest/gtest.h>

#include "base/errors.h"
#include "engine/log/install_log_file.h"
#include "package/writer/writer.h"
#include "tests/support/sandbox/sandbox_machine.h"

namespace engine_test {
namespace {

constexpr const char* LogPath = "C:\\App\\Vantle.log";

class InstallLogFile : public ::testing::Test {
protected:
    SandboxMachine machine;
    engine::Messages messages{package::writer::DefaultTexts()};
    engine::RestartOperations restart{machine.Host().Files, "C:\\Windows\\WININIT.INI"};

    void SetUp() override { machine.Write(LogPath, "the previous log"); }
    std::vector<std::string> Temporaries() {
        std::vector<std::string> found;
        for (const std::string& name : machine.List("C:\\App"))
            if (name.starts_with("vnt")) found.push_back(name);
        return found;
    }
};

TEST_F(InstallLogFile, ReplacesTheOldLogOnlyWhenClosed) {
    engine::InstallLogFile log(machine.Host().Files, messages, LogPath);
    log.WriteLine("first");
    log.WriteLine("%%%");
    EXPECT_EQ(machine.Read(LogPath), "the previous log");
    std::optional<engine::Placement> placed = log.Close(restart);
    ASSERT_TRUE(placed);
    EXPECT_FALSE(placed->Scheduled);
    EXPECT_EQ(machine.Read(LogPath), "first\r\n%%%\r\n");
    EXPECT_TRUE(Temporaries().empty());
}

// A name with a line break in it would write a line of its own, such as a
// whole registry key of someone else for the uninstaller to delete.
TEST_F(InstallLogFile, NoEntryWithALineBreakIsWritten) {
    engine::InstallLogFile log(machine.Host().Files, messages, LogPath);
    log.WriteLine("HKEY_CURRENT_USER\\Software\\Brindle\tName");
    for (const std::string& forged :
         {std::string("HKEY_CURRENT_USER\\Software\\Brindle\tX\r\nHKEY_CURRENT_USER\\Software\\WaveVictim\t*"),
          std::string("a\rb"), std::string("a\nb")}) {
        try {
            log.WriteLine(forged);
            ADD_FAILURE() << "written: " << forged;
        } catch (const base::Exception& e) {
            EXPECT_NE(std::string(e.what()).find(LogPath), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("line break"), std::string::npos) << e.what();
        }
    }
    log.WriteLine("%%%");
    ASSERT_TRUE(log.Close(restart));
    EXPECT_EQ(machine.Read(LogPath), "HKEY_CURRENT_USER\\Software\\Brindle\tName\r\n%%%\r\n");
}

TEST_F(InstallLogFile, ALogThatCouldNotBeWrittenIsDroppedAndTheOldOneStays) {
    machine.Files().SetDiskLimit(0);  // a full disk: not one more byte fits
    engine::InstallLogFile log(machine.Host().Files, messages, LogPath);
    std::string line(1000, 'x');
    EXPECT_THROW(
        {
            for (int i = 0; i < 100; ++i) log.WriteLine(line);
        },
        base::Exception);
    EXPECT_TRUE(log.Failed());
    log.WriteLine("%%%");  // a stage guard still ends its section
    EXPECT_FALSE(log.Close(restart).has_value());
    EXPECT_EQ(machine.Read(LogPath), "the previous log");
    EXPECT_TRUE(Temporaries().empty());
}

TEST_F(InstallLogFile, AnOldLogInUseIsReplacedAtTheRestart) {
    auto held = machine.Files().OpenForWriting(LogPath, platform::Disposition::OpenExisting, platform::share::Read);
    ASSERT_TRUE(held);
    engine::InstallLogFile log(machine.Host().Files, messages, LogPath);
    log.WriteLine("%%%");
    std::optional<engine::Placement> placed = log.Close(restart);
    ASSERT_TRUE(placed);
    EXPECT_TRUE(placed->Scheduled);
    EXPECT_EQ(machine.Read(placed->WrittenPath), "%%%\r\n");
    ASSERT_EQ(machine.Files().PendingOperations().size(), 1u);
    EXPECT_EQ(machine.Files().PendingOperations()[0].To, LogPath);
}

// Each section's end writes the log out, so that a write error is raised by
// the step that wrote the section; it is raised once, and then nothing more.
TEST_F(InstallLogFile, ASectionsEndWritesTheLinesOutAndAFailureThereIsRaisedOnce) {
    engine::InstallLogFile log(machine.Host().Files, messages, LogPath);
    log.WriteLine("first");
    log.EndSection();
    EXPECT_EQ(Temporaries().size(), 1u);

    machine.Files().SetDiskLimit(0);  // the next write fails at once: it is not kept for the close
    log.WriteLine("second");
    try {
        log.EndSection();
        ADD_FAILURE() << "the full disk was not told";
    } catch (const base::Exception& e) {
        EXPECT_EQ(e.what(), messages.UnwritableFile(LogPath));
    }
    EXPECT_NO_THROW(log.WriteLine("third"));
    EXPECT_NO_THROW(log.EndSection());
    EXPECT_FALSE(log.Close(restart).has_value());
    EXPECT_EQ(machine.Read(LogPath), "the previous log");
}

}  // namespace
}  // namespace engine_test
