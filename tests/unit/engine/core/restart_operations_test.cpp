// Replacement and deletion at the next start of Windows, by delayed moves and,
// where those fail, by the section "Rename" of WININIT.INI.
#include <gtest/gtest.h>

#include "base/errors.h"
#include "engine/core/restart_operations.h"
#include "platform/faults/faulty_host.h"
#include "tests/support/sandbox/sandbox_machine.h"

namespace engine_test {
namespace {

using platform::faults::CallKind;

// Passed to each RestartOperations and read back by the tests, so that both mean the same file.
constexpr const char* Wininit = "C:\\Windows\\WININIT.INI";

// The tests act through `restart` and then look at the sandbox behind it: at its files, at the
// moves it recorded for the next start, and at WININIT.INI. The sandbox never restarts, so only
// what was scheduled is checked, not its effect.
class RestartOperations : public ::testing::Test {
protected:
    SandboxMachine machine;
    engine::RestartOperations restart{machine.Host().Files, Wininit};

    const std::vector<platform::sandbox::PendingOperation>& Pending() { return machine.Files().PendingOperations(); }
    // Puts a file in use: the handle shares reading only, so deleting the file fails for as long
    // as the handle lives. Callers must keep the result in a variable, since dropping it closes
    // the file. A failed open throws, as the test would otherwise run without a file in use.
    std::unique_ptr<platform::WritableFile> Hold(const std::string& path) {
        auto held = machine.Files().OpenForWriting(path, platform::Disposition::OpenExisting, platform::share::Read);
        if (!held) throw std::runtime_error("cannot hold " + path);
        return std::move(*held);
    }
};

// A machine whose delayed moves all fail, like Windows 95, 98 and Me.
class WithoutDelayedMoves : public RestartOperations {
protected:
    platform::faults::FaultyHost faulty{machine.Host()};
    // Hides the base fixture's `restart`, so the tests of this class go through the failing host.
    // It must come after `faulty`, whose file system it is given.
    engine::RestartOperations restart{faulty.host().Files, Wininit};

    WithoutDelayedMoves() {
        // More than any test here makes.
        for (uint64_t n = 1; n <= 16; ++n) faulty.Plan().FailNth(CallKind::MoveAtRestart, n);
    }
    // Reads through the machine itself, past the injected faults; a missing file gives no lines.
    std::vector<std::string> WininitLines() { return TextLines(machine.Read(Wininit).value_or("")); }
};

TEST_F(RestartOperations, AReplacementIsAnEmptyFileBesideTheDestinationMovedOverItAtTheRestart) {
    machine.Write("C:\\App\\tool.exe", "old");
    std::string temporary = restart.ReplaceAtRestart("C:\\App\\tool.exe");
    EXPECT_TRUE(temporary.starts_with("C:\\App\\vnt")) << temporary;
    // The file has to exist and be empty; reading a missing one would give no value, which is not
    // equal to "".
    EXPECT_EQ(machine.Read(temporary), "");
    ASSERT_EQ(Pending().size(), 1u);
    EXPECT_EQ(Pending()[0].From, temporary);
    EXPECT_EQ(Pending()[0].To, "C:\\App\\tool.exe");
    // Without the replace flag Windows NT would skip the move onto the
    // existing file at the restart.
    EXPECT_TRUE(Pending()[0].ReplaceExisting);
}

TEST_F(RestartOperations, AReplacementWithoutAFolderIsTheSystemsError) {
    // The temporary file belongs in the destination's folder, so a missing folder fails the call
    // before any move is scheduled.
    EXPECT_THROW(restart.ReplaceAtRestart("C:\\Missing\\tool.exe"), base::EInOutError);
    EXPECT_TRUE(Pending().empty());
}

TEST_F(RestartOperations, ADeletionRemovesTheFoldersItLeavesEmptyUpToTheFirstThatHoldsSomething) {
    machine.Write("C:\\Keep\\other.txt", "x");
    // C, B and A are each left empty in turn and removed; Keep still holds other.txt, and there
    // the removal stops.
    machine.Write("C:\\Keep\\A\\B\\C\\last.txt", "x");
    restart.DeleteFileOrSchedule("C:\\Keep\\A\\B\\C\\last.txt");
    EXPECT_FALSE(machine.Exists("C:\\Keep\\A"));
    EXPECT_EQ(machine.List("C:\\Keep"), std::vector<std::string>{"other.txt"});
    EXPECT_TRUE(Pending().empty());
}

TEST_F(RestartOperations, AFileInUseIsDeletedAtTheRestartWithTheDelayFlagAlone) {
    machine.Write("C:\\App\\busy.dll", "x");
    auto held = Hold("C:\\App\\busy.dll");
    restart.DeleteFileOrSchedule("C:\\App\\busy.dll");
    ASSERT_EQ(Pending().size(), 1u);
    EXPECT_EQ(Pending()[0].From, "C:\\App\\busy.dll");
    // A pending move without a destination is a deletion.
    EXPECT_FALSE(Pending()[0].To.has_value());
    EXPECT_FALSE(Pending()[0].ReplaceExisting);
    EXPECT_TRUE(machine.Exists("C:\\App\\busy.dll"));
}

TEST_F(RestartOperations, AMissingFileIsNoError) {
    restart.DeleteFileOrSchedule("C:\\App\\never.txt");
    EXPECT_TRUE(Pending().empty());
    // There was nothing to delete, so neither way of scheduling may be used, not even to create an
    // empty WININIT.INI.
    EXPECT_FALSE(machine.Exists(Wininit));
}

TEST_F(RestartOperations, RemovingFoldersStopsAtTheDriveRoot) {
    machine.Write("C:\\Only\\x.txt", "x");
    // Deletes the file behind the sandbox's back, so that the empty folder is still there for
    // RemoveEmptyFolders to find.
    std::filesystem::remove(machine.HostPath("C:\\Only\\x.txt"));
    restart.RemoveEmptyFolders("C:\\Only\\");
    EXPECT_FALSE(machine.Exists("C:\\Only"));
    EXPECT_TRUE(machine.Exists("C:\\Windows"));
}

TEST_F(WithoutDelayedMoves, AReplacementBecomesALineOfTheRenameSection) {
    machine.Write("C:\\App\\tool.exe", "old");
    std::string temporary = restart.ReplaceAtRestart("C:\\App\\tool.exe");
    // The order is the reverse of a move's: the destination stands before the equals sign, the
    // source after it.
    EXPECT_EQ(WininitLines(), (std::vector<std::string>{"[Rename]", "C:\\App\\tool.exe=" + temporary}));
}

TEST_F(WithoutDelayedMoves, TheFirstDeletionCreatesTheSectionWithOneLine) {
    machine.Write("C:\\App\\busy.dll", "x");
    auto held = Hold("C:\\App\\busy.dll");
    restart.DeleteFileOrSchedule("C:\\App\\busy.dll");
    // NUL as the destination means that the file is deleted.
    EXPECT_EQ(WininitLines(), (std::vector<std::string>{"[Rename]", "NUL=C:\\App\\busy.dll"}));
}

TEST_F(WithoutDelayedMoves, ADeletionIsAppendedAfterTheLinesThereAlready) {
    // A deletion's key is always NUL, so writing by key would replace the earlier NUL line. The
    // new line has to be added to the section as a whole, behind the ones already there.
    machine.Write(Wininit, "[Rename]\r\nNUL=C:\\OLD1.DLL\r\nC:\\A.EXE=C:\\VNT1.TMP\r\n");
    machine.Write("C:\\App\\busy.dll", "x");
    auto held = Hold("C:\\App\\busy.dll");
    restart.DeleteFileOrSchedule("C:\\App\\busy.dll");
    EXPECT_EQ(WininitLines(), (std::vector<std::string>{"[Rename]", "NUL=C:\\OLD1.DLL", "C:\\A.EXE=C:\\VNT1.TMP",
                                                        "NUL=C:\\App\\busy.dll"}));
}

// A section beyond the 28,672-byte buffer is read again with a larger one, so
// that writing it back loses none of its lines.
TEST_F(WithoutDelayedMoves, ALongSectionKeepsEveryLine) {
    std::string text = "[Rename]\r\n";
    for (int i = 0; i < 2000; ++i) text += "NUL=C:\\Some\\Folder\\File" + std::to_string(i) + ".dll\r\n";
    // The 2000 lines come to about 64,900 bytes. If they were cut below 0x7000 (28,672), the test
    // would pass without ever needing the larger buffer.
    ASSERT_GT(text.size(), 0x7000u);
    machine.Write(Wininit, text);
    machine.Write("C:\\App\\busy.dll", "x");
    auto held = Hold("C:\\App\\busy.dll");
    restart.DeleteFileOrSchedule("C:\\App\\busy.dll");
    std::vector<std::string> lines = WininitLines();
    // The header, the 2000 old lines and the new one. The header has index 0, so File1999 is at
    // index 2000.
    ASSERT_EQ(lines.size(), 2002u);
    EXPECT_EQ(lines[2000], "NUL=C:\\Some\\Folder\\File1999.dll");
    EXPECT_EQ(lines[2001], "NUL=C:\\App\\busy.dll");
}

TEST_F(WithoutDelayedMoves, AReplacementNeitherWayCanTakeIsAnError) {
    // With delayed moves already failing in this fixture, making WININIT.INI fail as well closes
    // the second way. The error must then reach the caller, who would otherwise take the
    // replacement as scheduled.
    faulty.Plan().FailPath(Wininit);
    machine.Write("C:\\App\\tool.exe", "old");
    EXPECT_THROW(restart.ScheduleReplacement("C:\\App\\vnt1.tmp", "C:\\App\\tool.exe"), base::EInOutError);
}

}  // namespace
}  // namespace engine_test
