// The diagnostic log of /LOG=FILE: a line per decision behind its time, as
// the run goes, and what it says about files, prompts and the end.
#include <gtest/gtest.h>

#include <regex>

#include "startup/diagnostic_log.h"
#include "startup/program_entry.h"
#include "tests/unit/startup/setup_fixture.h"

namespace {

using startup_test::PackagePath;
using startup_test::SetupRun;

TEST(DiagnosticLogTime, IsUtcToTheMillisecond) {
    // The argument counts milliseconds since the start of 1970. The second value falls on a leap
    // day and ends in 004, which checks that the milliseconds are padded to three digits.
    EXPECT_EQ(startup::DiagnosticLog::TimeStamp(0), "1970-01-01 00:00:00.000");
    EXPECT_EQ(startup::DiagnosticLog::TimeStamp(951786123004), "2000-02-29 01:02:03.004");
    EXPECT_EQ(startup::DiagnosticLog::TimeStamp(1766284817052), "2025-12-21 02:40:17.052");
}

TEST(DiagnosticLogLine, ControlCharactersAreEscapedAndLineEndsFolded) {
    // A run of line ends, whether "\r\r" or "\r\n", becomes a single blank, so one entry cannot
    // spread over several lines.
    EXPECT_EQ(startup::OnOneLine("a\r\rb\r\nc"), "a b c");
    // The length of 13 is given because the text has a zero byte inside, at which a plain C string
    // would end.
    EXPECT_EQ(startup::OnOneLine(std::string("key\x1b[2Jx\tv\0\x7f!", 13)), "key\\x1B[2Jx\\x09v\\x00\\x7F!");
    // Bytes above 0x7F pass unchanged, as do backslashes, so paths stay readable in the log.
    EXPECT_EQ(startup::OnOneLine("C:\\Caf\xe9\\x.txt"), "C:\\Caf\xe9\\x.txt");
}

class LoggedRun : public SetupRun {
protected:
    static constexpr const char* LogPath = "C:\\Logs\\setup.log";

    int Run(std::vector<std::string> switches) {
        // The file is there for the sake of its folder, so that C:\Logs exists before the log is
        // opened.
        machine.Write("C:\\Logs\\old.txt", "");
        std::vector<std::string> arguments{"setup.exe", PackagePath, std::string("/LOG=") + LogPath};
        arguments.insert(arguments.end(), switches.begin(), switches.end());
        return startup::RunSetup(arguments, app, services);
    }

    // The lines without their time stamps, after checking each has one.
    std::vector<std::string> Lines() {
        std::vector<std::string> lines;
        std::string text = machine.Read(LogPath).value_or("");
        // Two blanks divide the time from the text, and the group captures the text alone.
        std::regex stamped(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3}  (.*))");
        for (const std::string& line : engine_test::TextLines(text)) {
            std::smatch m;
            EXPECT_TRUE(std::regex_match(line, m, stamped)) << line;
            // When the line does not match, the result is empty and the whole line is kept, so the
            // failed check above is followed by a useful comparison and not by a read past the
            // matches.
            lines.push_back(m.size() > 1 ? m[1].str() : line);
        }
        // The last entry must be complete with its line end, too.
        EXPECT_TRUE(text.ends_with("\r\n"));
        return lines;
    }

    static bool Has(const std::vector<std::string>& lines, const std::string& part) {
        for (const std::string& line : lines)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
};

TEST_F(LoggedRun, TellsWhatBecameOfEachFileAndTheEnd) {
    std::string data = std::string(engine_test::AppFolder) + "\\Data\\data.bin";
    machine.Write(data, "an older data file");
    // Opening the file without sharing keeps it in use for as long as the handle lives, so the
    // installation cannot replace it and has to leave that to the next restart.
    auto held = machine.Files().OpenForWriting(data, platform::Disposition::OpenExisting, platform::share::None);
    ASSERT_TRUE(held);
    machine.WritePackage(Draft(), PackagePath);
    // The installation succeeds but needs a restart to finish, which Windows installers report as
    // 3010 and not as 0.
    EXPECT_EQ(Run({"/S"}), 3010);
    // The handle is held until the run is over; released earlier, the file would simply be
    // replaced.
    held->reset();
    std::vector<std::string> lines = Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), std::string("package opened: ") + PackagePath + " (one file)");
    EXPECT_TRUE(Has(lines, "file written: " + std::string(engine_test::AppFolder) + "\\tally.exe"));
    EXPECT_TRUE(Has(lines, "file in use, replaced at the next restart: " + data + " (waiting as "));
    EXPECT_TRUE(Has(lines, "installation registered for updates and the uninstaller: " +
                               std::string(engine_test::AppFolder) + "\\Vantle.log"));
    EXPECT_TRUE(Has(lines, "installation done in " + std::string(engine_test::AppFolder)));
    // The exit code is the last thing logged, so a log without it belongs to a run that did not
    // reach its end.
    EXPECT_EQ(lines.back(), "exit code 3010");
}

TEST_F(LoggedRun, TellsTheSecondRunWhyFilesWereSkipped) {
    machine.WritePackage(Draft(), PackagePath);
    ASSERT_EQ(Run({"/S"}), 0);
    ASSERT_EQ(Run({"/S"}), 0);
    // The second run finds all files in place, yet gives two different reasons: the program is
    // skipped because the existing one is not older, the data file because it is identical.
    EXPECT_TRUE(Has(Lines(), "file skipped, the existing file is not older: " + std::string(engine_test::AppFolder) +
                                 "\\tally.exe"));
    EXPECT_TRUE(Has(Lines(), "file skipped, the existing file is identical: " + std::string(engine_test::AppFolder) +
                                 "\\Data\\data.bin"));
}

TEST_F(LoggedRun, TellsTheFailureTheQuestionAndItsAnswer) {
    package::writer::PackageDraft draft = Draft();
    // Volumes of 64 KB split the package, so that there is a setup.002 to take away.
    draft.VolumeSize = 64 * 1024;
    machine.WritePackage(draft, PackagePath);
    machine.Files().Delete("C:\\Setup\\setup.002").value();
    // The run is silent, so nobody can supply the volume: the question is answered with No, and
    // both are logged before the run ends with 1603.
    EXPECT_EQ(Run({"/S"}), 1603);
    std::vector<std::string> lines = Lines();
    EXPECT_TRUE(Has(lines, "volume 2 is missing: C:\\Setup\\setup.002"));
    EXPECT_TRUE(Has(lines, "file failed: "));
    EXPECT_TRUE(Has(lines, "question: "));
    EXPECT_TRUE(Has(lines, "answer: No"));
    EXPECT_EQ(lines.back(), "exit code 1603");
}

TEST_F(LoggedRun, ALogInAFolderNotYetThereIsWrittenThere) {
    machine.WritePackage(Draft(), PackagePath);
    // The quotes enclose the whole switch because its path contains a blank, which would otherwise
    // split it into two arguments.
    std::string line = std::string("setup.exe ") + PackagePath + " /S \"/LOG=C:\\New Logs\\Deep\\setup.log\"";
    EXPECT_EQ(startup::RunSetupCommandLine(line, app, services), 0);
    std::string text = machine.Read("C:\\New Logs\\Deep\\setup.log").value_or("");
    EXPECT_NE(text.find("exit code 0"), std::string::npos);
}

TEST_F(LoggedRun, ALogThatCannotBeWrittenIsWrongUsage) {
    machine.WritePackage(Draft(), PackagePath);
    machine.Write("C:\\Logs\\old.txt", "");
    std::vector<std::string> arguments{"setup.exe", PackagePath, "/LOG=C:\\Logs"};  // a folder
    // A log that cannot be opened stops the run before anything is installed, and without /S the
    // user is told in one message box.
    EXPECT_EQ(startup::RunSetup(arguments, app, services), 1639);
    ASSERT_EQ(sim.MessageBoxes().size(), 1u);
    EXPECT_NE(sim.MessageBoxes()[0].Request.Text.find("C:\\Logs"), std::string::npos);
    EXPECT_FALSE(machine.Exists(std::string(engine_test::AppFolder) + "\\tally.exe"));
}

}  // namespace

namespace {

// The log is created before the package is read: a file of the package
// named after /LOG= would be emptied, and the installation fail on it.
TEST_F(SetupRun, ALogNamedAfterAFileOfThePackageIsRefusedAndThePackageKept) {
    package::writer::PackageDraft draft = Draft();
    // The volume size is small enough for the package to need a second volume, the file most
    // easily taken for a free name.
    draft.VolumeSize = 150 * 1024;
    machine.WritePackage(draft, PackagePath);
    const std::string volume2 = "C:\\Setup\\setup.002";
    ASSERT_TRUE(machine.Exists(volume2));
    // The contents are kept from before the runs, since a file that still exists may have been
    // emptied.
    const std::string first = *machine.Read(PackagePath), second = *machine.Read(volume2);
    // The paths differ in case and contain "." and "..", so the comparison has to go by the file a
    // path leads to and not by its spelling.
    const struct {
        std::string Log;
        const char* Which;
    } cases[] = {
        {volume2, "the setup package's volume 2"},
        {"c:\\setup\\..\\SETUP\\setup.002", "the setup package's volume 2"},
        {PackagePath, "the setup package itself"},
        {"C:\\Setup\\.\\Setup.EXE", "the setup package itself"},
        {startup_test::ProgramPath, "the running program"},
    };
    for (const auto& c : cases) {
        for (bool silent : {false, true}) {
            std::vector<std::string> arguments{"setup.exe", PackagePath, "/LOG=" + c.Log};
            if (silent) arguments.push_back("/S");
            // The boxes of earlier cases stay in the list, so only the increase counts: one for a
            // normal run and none for a silent one.
            size_t boxes = sim.MessageBoxes().size();
            EXPECT_EQ(startup::RunSetup(arguments, app, services), startup::exit_code::WrongUsage) << c.Log;
            ASSERT_EQ(sim.MessageBoxes().size(), boxes + (silent ? 0 : 1)) << c.Log;
            if (!silent) {
                const std::string& text = sim.MessageBoxes().back().Request.Text;
                // The message repeats the path as the user wrote it and says which file it would
                // have overwritten.
                EXPECT_NE(text.find("The diagnostic log " + c.Log + " cannot be written: it is " + c.Which),
                          std::string::npos)
                    << text;
            }
            // Both files are compared after each run, so damage is reported with the case that
            // caused it.
            EXPECT_EQ(machine.Read(PackagePath), first);
            EXPECT_EQ(machine.Read(volume2), second);
        }
    }
    // Another numbered file beside the package is not one of its volumes.
    EXPECT_EQ(startup::RunSetup({"setup.exe", PackagePath, "/LOG=C:\\Setup\\other.002", "/S"}, app, services),
              startup::exit_code::Installed);
    EXPECT_TRUE(machine.Exists("C:\\Setup\\other.002"));
}

}  // namespace
