// The switches after the package's path, read from the raw line as every
// program of the setup reads it: what each form sets, the quoting of the
// tools that start setups, and the refusals that name the switch.
#include <gtest/gtest.h>

#include "startup/command_line.h"
#include "startup/switches.h"

namespace {

using startup::ParseSwitches;
using startup::SetupSwitches;
using startup::SwitchError;

// Feeds raw command lines to the functions that split off the package's path, cut the rest into
// written switches and turn switches into settings, and compares what comes back with tables.
// Accepted lines run as one parameterized test per row, while refusals and splits loop inside a
// single test and use SCOPED_TRACE to tell which row failed. An optional left empty in a row means
// that the switch was absent, which differs from a switch with an empty value. The tests share no
// state, so a row can be added without touching the others.
struct SwitchCase {
    const char* Name;
    const char* Line;
    bool Silent, Restart;
    std::optional<std::string> AppFolder, LogFile;
};

class Switches : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(Switches, SetWhatTheyName) {
    const SwitchCase& c = GetParam();
    SetupSwitches s = ParseSwitches(c.Line);
    EXPECT_EQ(s.Silent, c.Silent);
    EXPECT_EQ(s.RestartAllowed, c.Restart);
    EXPECT_EQ(s.AppFolder, c.AppFolder);
    EXPECT_EQ(s.LogFile, c.LogFile);
}

// An unquoted value runs across blanks until the next switch: "/D=C:\Target /S" gives the folder
// C:\Target and still sets Silent, while blanks inside the folder are kept and those at its end
// dropped. In the row ending in a backslash, the raw line has two backslashes before the closing
// quote; they stand for one, and the quote still closes. The last argument makes Name the test's
// suffix, so gtest needs it unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, Switches,
    ::testing::Values(
        SwitchCase{"None", "", false, false, {}, {}},
        SwitchCase{"PlainArgumentsAreIgnored", "more C:\\x \"a b\"", false, false, {}, {}},
        SwitchCase{"SilentInAnyCase", "/s", true, false, {}, {}},
        SwitchCase{"VerySilentIsSilent", "/VerySilent", true, false, {}, {}},
        SwitchCase{"All", "/S /restart /LOG=C:\\t\\setup.log /D=C:\\Apps\\X", true, true, "C:\\Apps\\X",
                   "C:\\t\\setup.log"},
        SwitchCase{"NoRestartWinsInAnyOrder", "/NORESTART /RESTART", false, false, {}, {}},
        SwitchCase{"FolderTakesTheRestOfTheLine",
                   "/S /D=C:\\Program Files\\My App",
                   true,
                   false,
                   "C:\\Program Files\\My App",
                   {}},
        SwitchCase{"FolderKeepsItsBlanksAsWritten", "/D=C:\\Two  Blanks  ", false, false, "C:\\Two  Blanks", {}},
        SwitchCase{"FolderEndsBeforeTheNextSwitch", "/D=C:\\Target /S", true, false, "C:\\Target", {}},
        SwitchCase{"DirIsD", "/DIR=C:\\Apps\\Y", false, false, "C:\\Apps\\Y", {}},
        SwitchCase{"QuotedFolder", "/D=\"C:\\My Apps\"", false, false, "C:\\My Apps", {}},
        // PowerShell's Start-Process, .NET's ArgumentList and Python's
        // subprocess quote an argument with a blank whole.
        SwitchCase{"WholeSwitchQuoted", "\"/D=C:\\Apps\\Q D\" /S", true, false, "C:\\Apps\\Q D", {}},
        SwitchCase{
            "WholeSwitchQuotedEndingInABackslash", "\"/D=C:\\Apps\\Q D\\\\\"", false, false, "C:\\Apps\\Q D\\", {}},
        SwitchCase{"WholeLogQuoted", "/S \"/LOG=C:\\my logs\\x.log\"", true, false, {}, "C:\\my logs\\x.log"},
        SwitchCase{"LogValueQuoted", "/LOG=\"C:\\my logs\\x.log\" /S", true, false, {}, "C:\\my logs\\x.log"},
        SwitchCase{"LogValueWithBlanksUnquoted", "/LOG=C:\\my logs\\x.log /S", true, false, {}, "C:\\my logs\\x.log"},
        SwitchCase{"ServerShare", "/D=\\\\server\\share\\App", false, false, "\\\\server\\share\\App", {}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(SwitchAliases, SetTheirModes) {
    // /SILENT sets ProgressOnly and leaves Silent false, yet the run still counts as unattended,
    // so code that must not wait for a user has to ask Unattended() rather than Silent.
    SetupSwitches progress = ParseSwitches("/SILENT /SUPPRESSMSGBOXES /ALLOWDOWNGRADE");
    EXPECT_TRUE(progress.ProgressOnly);
    EXPECT_FALSE(progress.Silent);
    EXPECT_TRUE(progress.Unattended());
    EXPECT_TRUE(progress.SuppressMessageBoxes);
    EXPECT_TRUE(progress.AllowDowngrade);
    // The quieter mode wins when both are given: Silent is set and ProgressOnly is cleared, so the
    // two are not true together here.
    SetupSwitches both = ParseSwitches("/SILENT /VERYSILENT");
    EXPECT_TRUE(both.Silent);
    EXPECT_FALSE(both.ProgressOnly);
    EXPECT_TRUE(ParseSwitches("/?").ShowUsage);
    // The blanks around the commas belong to the list and are trimmed from the names; a blank
    // within a name, as in Big Extras below, is part of it.
    EXPECT_EQ(ParseSwitches("/COMPONENTS=Core, Help ,Extras").Components,
              (std::vector<std::string>{"Core", "Help", "Extras"}));
    EXPECT_EQ(ParseSwitches("\"/COMPONENTS=Core,Big Extras\"").Components,
              (std::vector<std::string>{"Core", "Big Extras"}));
}

TEST(SwitchRefusals, NameTheSwitchAndListTheKnownOnes) {
    struct Refusal {
        const char* Line;
        std::string Message;
    };
    // Each message is matched as a part of the whole text, so the wording around it may change. A
    // drive without a root, as in /D=C:, is refused like a relative path because it names no fixed
    // folder.
    const Refusal refusals[] = {
        {"/Q", "Unknown switch /Q."},
        {"/S=1", "Unknown switch /S=1."},
        {"/S /LOG=", "The switch /LOG= needs a value"},
        {"/LOG", "The switch /LOG needs a value"},
        {"/D=Apps\\X", "The folder of /D=Apps\\X is not a full path"},
        {"/D=C:", "The folder of /D=C: is not a full path"},
        {"/LOG=\"C:\\x.log", "A quote is not closed"},
        {"/COMPONENTS=a,,b", "names an empty component"},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.Message);
        try {
            ParseSwitches(r.Line);
            // Reached only when the line was parsed without an error; without it a wrongly
            // accepted line would pass unnoticed.
            ADD_FAILURE() << "accepted";
        } catch (const SwitchError& e) {
            EXPECT_NE(e.Message.find(r.Message), std::string::npos) << e.Message;
            EXPECT_NE(startup::UsageText(e).find("/LOG=FILE"), std::string::npos);
        }
    }
}

TEST(SwitchRefusals, SilenceIsHeardEvenBesideAWrongSwitch) {
    // Silence has to be known even when the line itself is refused, since it decides whether the
    // refusal may be shown. Both lines here would make ParseSwitches raise.
    EXPECT_TRUE(startup::WantsSilence("/Q /s"));
    EXPECT_TRUE(startup::WantsSilence("/VERYSILENT /LOG=\"unclosed"));
    // /SILENT still shows progress and so is not silence, and the S inside a folder's value is not
    // a switch.
    EXPECT_FALSE(startup::WantsSilence("/SILENT"));
    EXPECT_FALSE(startup::WantsSilence("/D=C:\\S"));
}

TEST(SwitchRefusals, TheSwitchesAreReadUpToAnOpenQuoteWithoutRaising) {
    struct Reading {
        const char* Line;
        bool Closed;
        std::vector<std::string> Texts;
    };
    const Reading readings[] = {
        {"/S \"/D=C:\\a b\" /LOG=x", true, {"/S", "/D=C:\\a b", "/LOG=x"}},
        {"/S /LOG=\"C:\\my logs", false, {"/S", "/LOG=C:\\my logs"}},
        {"\"/D=C:\\a b /S", false, {"/D=C:\\a b /S"}},
        {"", true, {}},
    };
    for (const Reading& r : readings) {
        SCOPED_TRACE(r.Line);
        // Starts as the opposite of the expected answer, so the check fails if the function leaves
        // its output argument unset.
        bool closed = !r.Closed;
        std::vector<startup::WrittenSwitch> read = startup::ReadWrittenSwitches(r.Line, closed);
        EXPECT_EQ(closed, r.Closed);
        std::vector<std::string> texts;
        for (const startup::WrittenSwitch& w : read) texts.push_back(w.Text);
        EXPECT_EQ(texts, r.Texts);
        // With true an open quote is tolerated and the same switches come back; with false the
        // same line raises. In the third row the open quote swallows the blank and /S, which
        // leaves one text instead of two.
        EXPECT_EQ(startup::WrittenSwitches(r.Line, true).size(), read.size());
        if (r.Closed) EXPECT_EQ(startup::WrittenSwitches(r.Line, false).size(), read.size());
        else EXPECT_THROW(startup::WrittenSwitches(r.Line, false), startup::SwitchError);
    }
}

TEST(CommandLine, SplitsTheProgramThePackageAndTheRawSwitches) {
    struct Split {
        const char* Line;
        std::optional<std::string> Package;
        std::string Switches;
    };
    // The switches stay raw: the blanks before the first one are dropped, but the double blanks
    // inside "/S  /D=C:\x  y" survive, because a folder's value may contain them. Blanks after the
    // program alone yield no package.
    const Split splits[] = {
        {"setup.exe", std::nullopt, ""},
        {"\"C:\\a b\\setup.exe\"   ", std::nullopt, ""},
        {"\"C:\\a b\\setup.exe\" \"C:\\dist\\my product.exe\"  /S  /D=C:\\x  y", "C:\\dist\\my product.exe",
         "/S  /D=C:\\x  y"},
        {"setup.exe C:\\p.exe", "C:\\p.exe", ""},
        {"setup.exe /S", "/S", ""},  // the first word is the package's path
    };
    for (const Split& s : splits) {
        SCOPED_TRACE(s.Line);
        startup::SetupCommandLine split = startup::SplitCommandLine(s.Line);
        EXPECT_EQ(split.PackagePath, s.Package);
        EXPECT_EQ(split.Switches, s.Switches);
    }
}

TEST(CommandLine, QuotesAsTheCRuntimeReadsBack) {
    // The words are those that simple quoting gets wrong. An empty word needs a pair of quotes to
    // exist at all, and the backslash ending "C:\a b\" must be doubled or it would escape the
    // closing quote. By the C runtime's rules, two backslashes before a literal quote are written
    // as five.
    for (std::string word : {"plain", "", "C:\\a b", "C:\\a b\\", "say \"hi\"", "x\\\\\"y"}) {
        SCOPED_TRACE(word);
        std::string line = startup::QuotedArgument(word);
        size_t at = 0;
        EXPECT_EQ(startup::ReadArgument(line, at), word);
        // The position must end up past the closing quote, or a following argument would be read
        // from the wrong place.
        EXPECT_EQ(at, line.size());
    }
}

}  // namespace
