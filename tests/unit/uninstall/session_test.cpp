// The uninstaller's command line, its question, the publisher's uninstall
// command and its exit codes.
#include <gtest/gtest.h>

#include "tests/unit/uninstall/uninstall_fixture.h"
#include "uninstall/report.h"

namespace uninstall_test {
namespace {

using Strings = std::vector<std::string>;
// The installed place of the package file with the index file::Data, which one test names as the
// publisher's uninstall program.
const std::string Program = std::string(engine_test::AppFolder) + "\\Data\\data.bin";

TEST(UninstallerArguments, TheLogPathThenOptionallySilent) {
    auto plain = uninstall::ParseArguments({"C:\\App\\Vantle.log"});
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->LogPath, "C:\\App\\Vantle.log");
    EXPECT_FALSE(plain->Silent);
    // The switch is accepted in lower case too.
    auto silent = uninstall::ParseArguments({"C:\\App\\Vantle.log", "/s"});
    ASSERT_TRUE(silent);
    EXPECT_TRUE(silent->Silent);
    // In turn: nothing, a switch where the log path belongs, an empty path, an unknown switch, and
    // one argument too many.
    for (const Strings& wrong : {Strings{}, Strings{"/S"}, Strings{""}, Strings{"C:\\App\\Vantle.log", "/X"},
                                 Strings{"C:\\App\\Vantle.log", "/S", "more"}})
        EXPECT_FALSE(uninstall::ParseArguments(wrong)) << wrong.size();
}

TEST(UninstallerSession, WrongUsageIsExplainedUnlessSilent) {
    UninstallMachine machine;
    EXPECT_EQ(machine.Uninstall({}), uninstall::exitcode::WrongUsage);
    ASSERT_EQ(machine.Ui.Shown.size(), 1u);
    EXPECT_EQ(machine.Ui.Shown[0], "error Uninstall: " + uninstall::UsageText());
    // These arguments are refused because of /X, yet /S must still keep the run quiet. Shown is
    // not cleared between runs, so the size stays at the 1 from the first call.
    EXPECT_EQ(machine.Uninstall({LogPath, "/S", "/X"}), uninstall::exitcode::WrongUsage);
    EXPECT_EQ(machine.Ui.Shown.size(), 1u) << "nothing is shown with /S";
}

TEST(UninstallerSession, NoChangesNothing) {
    UninstallMachine machine;
    ASSERT_TRUE(machine.Install(FullProduct()));
    MachineSnapshot installed = machine.Snapshot();
    machine.Ui.Answer = false;
    EXPECT_EQ(machine.Uninstall({LogPath}), uninstall::exitcode::Declined);
    // The one entry is the question itself: after a no, neither progress nor an end message
    // follows.
    EXPECT_EQ(machine.Ui.Shown.size(), 1u);
    EXPECT_TRUE(machine.Runner.Commands.empty());
    EXPECT_EQ(Differences(installed, machine.Snapshot()), Strings{});
}

TEST(UninstallerSession, ThePublishersCommandRunsFirstAndIsWaitedFor) {
    UninstallMachine machine;
    package::writer::PackageDraft draft = FullProduct();
    draft.Finish.UninstallRunIndex = engine_test::file::Data;
    draft.Finish.UninstallRunParameters = "/uninstall";
    ASSERT_TRUE(machine.Install(draft));
    bool programThereWhileItRan = false;
    // Called from inside RunAndWait, which is the only moment that tells the order: after the run
    // the program is gone in any case.
    machine.Runner.WhileRunning = [&] { programThereWhileItRan = machine.Machine().Exists(Program); };
    EXPECT_EQ(machine.Uninstall({LogPath, "/S"}), uninstall::exitcode::Removed);
    // The path is put in quotes because it contains a space, and the parameters follow outside
    // them.
    EXPECT_EQ(machine.Runner.Commands, Strings{"\"" + Program + "\" /uninstall"});
    EXPECT_TRUE(programThereWhileItRan);
    EXPECT_FALSE(machine.Machine().Exists(Program));
}

TEST(UninstallerSession, WhatStayedIsListedAfterTheFailureText) {
    UninstallMachine machine;
    ASSERT_TRUE(machine.Install(FullProduct()));
    std::string log = *machine.Machine().Read(LogPath);
    const std::string outside = "C:\\Windows\\System32\\kept.dll";
    machine.Machine().Write(outside, "MZ");
    // Goes in before the first "%%%", which ends the files section. The CR LF keeps the marker on
    // a line of its own.
    log.insert(log.find("%%%"), outside + "\r\n");
    machine.Machine().Write(LogPath, log);
    EXPECT_EQ(machine.Uninstall({LogPath}), uninstall::exitcode::SomethingStayed);
    const auto& texts = package::writer::DefaultTexts();
    // The list starts after two "\r" behind the failure text, and each entry carries its reason in
    // brackets.
    EXPECT_EQ(machine.Ui.Shown.back(),
              "end " + texts[64] + ": " + texts[63] + "\r\r" + outside + " (outside the product's folders)");
}

TEST(UninstallerSession, ALongListOfWhatStayedIsCut) {
    UninstallMachine machine;
    ASSERT_TRUE(machine.Install(FullProduct()));
    std::string log = *machine.Machine().Read(LogPath);
    std::string lines;
    // None of the 30 names is a full path, so all of them stay: 0 to 24 are listed, and the
    // remaining 30 - 25 = 5 are only counted.
    for (int i = 0; i < 30; ++i) lines += "relative" + std::to_string(i) + ".txt\r\n";
    log.insert(log.find("%%%"), lines);
    machine.Machine().Write(LogPath, log);
    EXPECT_EQ(machine.Uninstall({LogPath}), uninstall::exitcode::SomethingStayed);
    const std::string& end = machine.Ui.Shown.back();
    EXPECT_NE(end.find("relative24.txt (not a full path)"), std::string::npos) << end;
    EXPECT_EQ(end.find("relative25.txt"), std::string::npos) << end;
    EXPECT_TRUE(end.ends_with("\r... and 5 more")) << end;
}

TEST(UninstallerSession, FilesWaitingForTheRestartOfferIt) {
    for (bool restart : {true, false}) {
        UninstallMachine machine;
        ASSERT_TRUE(machine.Install(FullProduct()));
        // Declared after machine, so the file is released before the machine it belongs to is
        // destroyed, in each round.
        auto held = machine.Host().Files.OpenForWriting(std::string(engine_test::AppFolder) + "\\tally.exe",
                                                        platform::Disposition::OpenExisting, platform::share::None);
        ASSERT_TRUE(held);
        machine.Ui.Answer = true;
        // The two answers are separate because a no to the first question would end the run before
        // the restart is ever offered.
        machine.Ui.AnswerLast = restart;
        EXPECT_EQ(machine.Uninstall({LogPath}), uninstall::exitcode::RestartNeeded);
        const auto& texts = package::writer::DefaultTexts();
        EXPECT_EQ(machine.Ui.Shown.back(), "ask " + texts[64] + ": " + uninstall::RestartQuestion);
        // The exit code is the same for both answers; only a yes asks the system for a restart.
        EXPECT_EQ(machine.Machine().Sandbox().Restart().Requests().size(), restart ? 1u : 0u);
    }
}

}  // namespace
}  // namespace uninstall_test
