// The switches after the package's path: what each sets, and the refusals
// that name the switch.
#include <gtest/gtest.h>

#include "startup/switches.h"

namespace {

using startup::ParseSwitches;
using startup::SetupSwitches;
using startup::SwitchError;

// Runs ParseSwitches over a table of argument lists and compares four parsed settings with each
// row, then checks the refusals and the separate look for silence. The parser gets just the
// arguments after the package's path, while WantsSilence gets the whole command line, program and
// package included. A refusal arrives as a thrown SwitchError, whose message and usage text are
// both examined.
struct SwitchCase {
    const char* Name;
    std::vector<std::string> Arguments;
    bool Silent, Restart;
    std::optional<std::string> AppFolder, LogFile;
};

class Switches : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(Switches, SetWhatTheyName) {
    const SwitchCase& c = GetParam();
    SetupSwitches s = ParseSwitches(c.Arguments);
    EXPECT_EQ(s.Silent, c.Silent);
    EXPECT_EQ(s.RestartAllowed, c.Restart);
    // An empty optional in the row means the switch was absent, which differs from a switch with
    // an empty value.
    EXPECT_EQ(s.AppFolder, c.AppFolder);
    EXPECT_EQ(s.LogFile, c.LogFile);
}

// Name becomes the end of the test's name, so it must be unique and hold only letters, digits or
// underscores. /D= stands last in its rows because it swallows what follows, rejoined with blanks.
INSTANTIATE_TEST_SUITE_P(
    Cases, Switches,
    ::testing::Values(
        SwitchCase{"None", {}, false, false, {}, {}},
        SwitchCase{"PlainArgumentsAreIgnored", {"more", "C:\\x"}, false, false, {}, {}},
        SwitchCase{"SilentInAnyCase", {"/s"}, true, false, {}, {}},
        SwitchCase{"All", {"/S", "/restart", "/LOG=C:\\t\\setup.log", "/D=C:\\Apps\\X"}, true, true, "C:\\Apps\\X",
                   "C:\\t\\setup.log"},
        SwitchCase{"FolderTakesTheRestOfTheLine", {"/S", "/D=C:\\Program", "Files\\My", "App"}, true, false,
                   "C:\\Program Files\\My App", {}},
        SwitchCase{"QuotedFolder", {"/D=\"C:\\My Apps\""}, false, false, "C:\\My Apps", {}},
        SwitchCase{"ServerShare", {"/D=\\\\server\\share\\App"}, false, false, "\\\\server\\share\\App", {}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(SwitchRefusals, NameTheSwitchAndListTheKnownOnes) {
    struct Refusal {
        std::vector<std::string> Arguments;
        std::string Message;
    };
    // Apps\X lacks a drive or share, and C: is a drive without a root, so neither counts as a full
    // path.
    const Refusal refusals[] = {
        {{"/Q"}, "Unknown switch /Q."},
        {{"/S", "/LOG="}, "The switch /LOG= needs a value"},
        {{"/D=Apps\\X"}, "The folder of /D=Apps\\X is not a full path"},
        {{"/D=C:"}, "The folder of /D=C: is not a full path"},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.Message);
        try {
            ParseSwitches(r.Arguments);
            ADD_FAILURE() << "accepted";
        } catch (const SwitchError& e) {
            EXPECT_NE(e.Message.find(r.Message), std::string::npos) << e.Message;
            EXPECT_NE(startup::UsageText(e).find("/LOG=FILE"), std::string::npos);
        }
    }
}

TEST(SwitchRefusals, SilenceIsHeardEvenBesideAWrongSwitch) {
    // /Q alone would make ParseSwitches throw, yet the /s after it still counts.
    EXPECT_TRUE(startup::WantsSilence({"setup.exe", "p.exe", "/Q", "/s"}));
    EXPECT_FALSE(startup::WantsSilence({"setup.exe", "/S"}));  // the package's path itself
}

}  // namespace
