// Paths outside the code page at the door, over the sandbox's model of a
// volume with and without short names: the code page's name of a path, the
// program's arguments, and what the setup's entry tells.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/code_page_names.h"
#include "startup/ansi_command_line.h"
#include "startup/command_line.h"
#include "startup/exit_codes.h"
#include "startup/switches.h"
#include "startup/unnameable_argument.h"
#include "tests/support/scratch_sandbox.h"

namespace {

namespace fs = std::filesystem;
using platform::Unnamed;

// "Łódź 東京" keeps the short name the sandbox makes of it: "_ÓD___~1"
// (Windows-1252 Ó), the name the code page holds.
const std::string Download = "C:\\dist\\\xC5\x81\xC3\xB3\x64\xC5\xBA \xE6\x9D\xB1\xE4\xBA\xAC";
// The D is written \x44 because a hex escape takes in each hex digit that follows: \xD3D would be
// read as one oversized escape instead of Ó and D.
const std::string DownloadShort = "C:\\dist\\_\xD3\x44___~1";
// UTF-8. Of its four accented letters Windows-1252 holds only ó, and no test creates the folder,
// so it has neither a code page name nor a short one.
const std::string NewFolder = "Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87";  // Zażółć

// googletest builds a new fixture for each test, so a test that turns short names off or adds
// folders does not change what the next one finds.
class CodePageNames : public ::testing::Test {
protected:
    CodePageNames() {
        MakeOnHost(Download + "\\setup.exe", "package");
        // The folder lies on the disk under the code page's single byte E9. The naming cases ask
        // for it as UTF-8, C3 A9, and expect E9 back.
        MakeOnHost("C:\\dist\\Caf\xE9\\readme.txt", "read me");
    }

    // A file at a Windows path whose names are UTF-8 where the code page
    // lacks their characters, as such a folder lies on the disk.
    void MakeOnHost(const std::string& windowsPath, const std::string& bytes) {
        fs::path path = sandbox->Paths().Root() / "c";
        // Drops the three characters of "C:\". The drive letter is not looked at: whatever it is,
        // the file lands in the sandbox's folder for C.
        std::string rest = windowsPath.substr(3);
        // Adds one name per round. For "a\b" the pieces are 0 to 1 and 2 to 3, then at becomes 4,
        // past the size of 3, and the loop ends. The path must end in a file name, since after a
        // trailing backslash the last piece is empty and no file could be opened.
        for (size_t at = 0; at <= rest.size();) {
            size_t end = rest.find('\\', at);
            if (end == std::string::npos) end = rest.size();
            path /= rest.substr(at, end - at);
            at = end + 1;
        }
        fs::create_directories(path.parent_path());
        // The stream is a temporary, closed at the end of this statement, so the bytes are on the
        // disk before a test asks for the file.
        std::ofstream(path, std::ios::binary) << bytes;
    }

    // The answer depends on the sandbox's short name setting at the time of the call, so a test
    // sets that first.
    std::expected<std::string, platform::UnnameablePath> Named(const std::string& utf8) {
        return platform::AnsiPathOf(utf8, sandbox->WideNames());
    }

    test_support::ScratchSandbox sandbox;
};

// One row of the naming table. An empty Ansi means the path must be refused, and only then is Why
// compared; rows that expect a name leave Why at its default.
struct NamingCase {
    const char* What;
    std::string Path;  // UTF-8
    bool ShortNames;
    std::optional<std::string> Ansi;  // the code page's name, or nothing
    Unnamed Why = Unnamed::NewName;
};

// Only the parts that need it change: in Download\App\Bin the existing folder takes its short
// form, while App and Bin, which do not exist yet, stay as written. A new name outside the code
// page has no short form to fall back on, so it is refused even with short names on.
TEST_F(CodePageNames, APathReachesTheCoreUnderANameOfTheSameFileOrNotAtAll) {
    const NamingCase cases[] = {
        {"held by the code page, existing or not", "C:\\dist\\Caf\xC3\xA9\\new\\x.txt", true,
         "C:\\dist\\Caf\xE9\\new\\x.txt"},
        {"held by the code page, no short names needed", "C:\\dist\\Caf\xC3\xA9\\readme.txt", false,
         "C:\\dist\\Caf\xE9\\readme.txt"},
        {"an existing file outside it: its short form", Download + "\\setup.exe", true, DownloadShort + "\\setup.exe"},
        {"an existing folder, as a folder", Download + "\\", true, DownloadShort + "\\"},
        {"a new name the code page holds below such a folder", Download + "\\App\\Bin", true,
         DownloadShort + "\\App\\Bin"},
        {"a new folder outside it below such a folder", Download + "\\" + NewFolder, true, std::nullopt,
         Unnamed::NewName},
        {"a new folder outside it at a drive's root", "C:\\" + NewFolder + "\\Bin", true, std::nullopt,
         Unnamed::NewName},
        {"an existing file outside it, no short names", Download + "\\setup.exe", false, std::nullopt,
         Unnamed::NoShortName},
        {"a new name below such a folder, no short names", Download + "\\App", false, std::nullopt,
         Unnamed::NoShortName},
    };
    for (const NamingCase& c : cases) {
        SCOPED_TRACE(c.What);
        // The rows share one sandbox and mix both settings, so each row sets its own rather than
        // inherit the one before.
        sandbox->SetShortNames(c.ShortNames);
        auto named = Named(c.Path);
        if (c.Ansi) {
            ASSERT_TRUE(named) << "unnamed";
            EXPECT_EQ(*named, *c.Ansi);
        } else {
            // The streamed value is evaluated only when the assertion fails, which is when named
            // does hold a name to print.
            ASSERT_FALSE(named) << *named;
            EXPECT_EQ(named.error().Why, c.Why);
            // The error carries the whole path as it was asked for, in UTF-8, even where only a
            // folder in the middle lacks a name.
            EXPECT_EQ(named.error().Path, c.Path);
        }
    }
}

TEST_F(CodePageNames, TheShortFormOpensTheSameFileAndListingsUseIt) {
    auto named = Named(Download + "\\setup.exe");
    ASSERT_TRUE(named);
    auto file = sandbox->host().Files.OpenRead(*named);
    ASSERT_TRUE(file);
    // Exactly the seven bytes the fixture wrote, with no room for a terminator, so the string
    // below is built with an explicit length.
    char bytes[7] = {};
    ASSERT_TRUE(platform::ReadExact(**file, bytes, 7));
    EXPECT_EQ(std::string(bytes, 7), "package");

    // Searches anew on each call, so the second use sees the changed setting. A search that fails
    // gives an empty list, which matches neither expectation.
    auto listed = [&] {
        std::vector<std::string> names;
        auto search = sandbox->host().Drives.Search("C:\\dist\\*.*");
        if (search)
            while (auto entry = (*search)->Next()) names.push_back(entry->Name);
        std::sort(names.begin(), names.end());  // the host's order is its own
        return names;
    };
    // "C:\dist\" is eight characters, so substr(8) leaves the bare short name. The pattern *.*
    // also finds names without a dot, and the two dot entries.
    EXPECT_EQ(listed(), (std::vector<std::string>{".", "..", "Caf\xE9", DownloadShort.substr(8)}));
    sandbox->SetShortNames(false);
    EXPECT_EQ(listed(), (std::vector<std::string>{".", "..", "Caf\xE9"})) << "an entry without a name is left out";
}

// All three folders shorten to the stem _ÓD___, because they differ only after the characters it
// is made from. The number alone tells them apart.
TEST_F(CodePageNames, NamesAlikeTakeTheNextNumber) {
    MakeOnHost(Download + " A\\a.txt", "a");
    MakeOnHost(Download + " B\\b.txt", "b");
    auto second = Named(Download + " B\\b.txt");
    ASSERT_TRUE(second);
    EXPECT_EQ(*second, "C:\\dist\\_\xD3\x44___~3\\b.txt") << "after the folder itself and the one with A";
    // Reading the content back proves that ~3 stands for the folder with B, and not for another
    // one with the same stem.
    EXPECT_EQ(sandbox.Read(*second), "b");
}

TEST_F(CodePageNames, ArgumentsArePathsExceptSwitchesAndTheRestOfLineIsOneFolder) {
    platform::WideNames& names = sandbox->WideNames();
    auto plain =
        platform::AnsiArguments({"setup.exe", Download + "\\setup.exe", "/S", "/LOG=" + Download + "\\x.log"}, names);
    ASSERT_TRUE(plain);
    EXPECT_EQ(*plain, (std::vector<std::string>{"setup.exe", DownloadShort + "\\setup.exe", "/S",
                                                "/LOG=" + DownloadShort + "\\x.log"}));

    // The system split "/D=C:\dist\Łódź 東京\App" at its blank.
    size_t blank = Download.find(' ');
    // The two pieces "/D=C:\dist\Łódź" and "東京\App" are joined again with a blank before they are
    // named, so four arguments go in and three come out. Named separately, neither piece would be
    // an existing folder.
    auto split = platform::AnsiArguments(
        {"setup.exe", "pkg", "/D=" + Download.substr(0, blank), Download.substr(blank + 1) + "\\App"}, names);
    ASSERT_TRUE(split);
    EXPECT_EQ(*split, (std::vector<std::string>{"setup.exe", "pkg", "/D=" + DownloadShort + "\\App"}));

    // Quotes around the value are kept in the result and are not taken as part of the path.
    auto quoted = platform::AnsiArguments({"setup.exe", "pkg", "/D=\"" + Download + "\\App\""}, names);
    ASSERT_TRUE(quoted);
    EXPECT_EQ(quoted->back(), "/D=\"" + DownloadShort + "\\App\"");
}

TEST_F(CodePageNames, TheEntryRefusesAnUnnameablePathBeforeAnythingWithACodeOfTheTable) {
    platform::WideNames& names = sandbox->WideNames();
    auto folder = platform::AnsiArguments({"setup.exe", "pkg", "/S", "/D=" + Download + "\\" + NewFolder}, names);
    ASSERT_FALSE(folder);
    // The index counts from the program's own name: setup.exe is 0, pkg 1, /S 2 and the folder 3.
    EXPECT_EQ(folder.error().Index, 3u);
    EXPECT_EQ(folder.error().Switch, "/D=");
    startup::EntryRefusal refusal = startup::RefusalOf(folder.error());
    EXPECT_EQ(refusal.ExitCode, startup::exit_code::WrongUsage);
    // rfind with position 0 can match only at the start, so a result of 0 means the message begins
    // with this text, the path in UTF-8 included.
    EXPECT_EQ(
        refusal.Message.rfind("The setup cannot install into the folder " + Download + "\\" + NewFolder + "\r\r", 0),
        0u)
        << refusal.Message;
    EXPECT_NE(refusal.Message.find("create the folder first"), std::string::npos) << refusal.Message;

    // Without short names even the existing package file cannot be named. As it is no folder to
    // install into, the refusal has another exit code and another message.
    sandbox->SetShortNames(false);
    auto package = platform::AnsiArguments({"setup.exe", Download + "\\setup.exe"}, names);
    ASSERT_FALSE(package);
    EXPECT_EQ(package.error().Index, 1u);
    refusal = startup::RefusalOf(package.error());
    EXPECT_EQ(refusal.ExitCode, startup::exit_code::EntryStopped);
    EXPECT_EQ(refusal.Message.rfind("Unable to open file " + Download + "\\setup.exe\r\r", 0), 0u) << refusal.Message;
    EXPECT_NE(refusal.Message.find("no short (8.3) names"), std::string::npos) << refusal.Message;
}

// The runtime reads the raw line: its paths named in the code page, every
// value written again quoted whole, which the switches read back unchanged.
TEST_F(CodePageNames, TheRawCommandLineNamesItsPathsAndKeepsItsBlanks) {
    platform::WideNames& names = sandbox->WideNames();
    // Covers three ways of writing a value: a quoted path, a switch quoted as a whole with two
    // blanks in a row, and an unquoted value with a blank, which runs on to the next switch.
    std::string line = "\"C:\\setup\\setup.exe\" \"" + Download + "\\setup.exe\" /S \"/D=" + Download +
                       "\\Two  Blanks\" /LOG=C:\\my logs\\x.log /COMPONENTS=Core";
    auto named = startup::AnsiCommandLine(line, names);
    ASSERT_TRUE(named);
    startup::SetupCommandLine split = startup::SplitCommandLine(*named);
    EXPECT_EQ(split.PackagePath, DownloadShort + "\\setup.exe");
    startup::SetupSwitches switches = startup::ParseSwitches(split.Switches);
    EXPECT_TRUE(switches.Silent);
    EXPECT_EQ(switches.AppFolder, DownloadShort + "\\Two  Blanks");
    EXPECT_EQ(switches.LogFile, "C:\\my logs\\x.log");
    EXPECT_EQ(switches.Components, std::vector<std::string>{"Core"});

    auto refused = startup::AnsiCommandLine("setup.exe pkg /S /DIR=" + Download + "\\" + NewFolder, names);
    ASSERT_FALSE(refused);
    // The line says /DIR=, but the error reports /D=, so both spellings lead to the same refusal.
    EXPECT_EQ(refused.error().Switch, "/D=");
    EXPECT_EQ(startup::RefusalOf(refused.error()).ExitCode, startup::exit_code::WrongUsage);
    // A line wrong as written reaches the usage message as it was.
    auto unclosed = startup::AnsiCommandLine("setup.exe pkg /LOG=\"C:\\x", names);
    ASSERT_TRUE(unclosed);
    // The unclosed quote is reported here, by an exception from ParseSwitches; AnsiCommandLine
    // still returned a line for it.
    EXPECT_THROW(startup::ParseSwitches(startup::SplitCommandLine(*unclosed).Switches), startup::SwitchError);
}

}  // namespace
