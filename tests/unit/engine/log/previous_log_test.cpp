// Reading the previous installation's log: what each section changes, the
// release comparison and its notice, and logs damaged anywhere.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/log/line_reader.h"
#include "engine/log/previous_log_reader.h"
#include "tests/unit/engine/log/previous_log_fixture.h"

namespace engine_log_test {
namespace {

using engine::WelcomeButton;

// Holds the package together with the result, because reading a log changes both.
struct Read {
    ReleaseTwoChoices Package = MakeReleaseTwoChoices();
    engine::PreviousInstallation Previous;
};

Read ReadLog(const std::string& text, int32_t releaseDate = March5th2003) {
    Read read;
    test_support::MemoryFileSystem files = MachineFiles();
    std::vector<std::string> texts = NoticeTexts();
    engine::PreviousLogInputs inputs{texts, releaseDate, "Tallyman"};
    engine::TextLines lines(text);
    // The choices give the reader access to the folders, components and file types inside
    // read.Package, so its changes are part of the returned value.
    engine::PackageChoices choices = read.Package.Choices();
    engine::ReadPreviousLog(lines, files, inputs, choices, read.Previous);
    return read;
}

// The log's date is 37685. A package dated 37686 is an update and offers Install, 37685 offers
// Components, and 37684 would go back a release and offers Exit.
TEST(PreviousLog, TheReleaseComparisonGivesItsNoticeAndDefaultButton) {
    struct Case {
        int32_t Release;
        std::vector<std::string> Lines;
        std::string InstallHint, ComponentsHint;
        WelcomeButton Default;
    } cases[] = {
        {March5th2003 + 1,
         {"Found Brindle Works Tallyman 1.0", "item 52", "item 53"},
         " item 53",
         " item 56",
         WelcomeButton::Install},
        {March5th2003,
         {"Found Brindle Works Tallyman 1.0", "item 54", "item 55", "item 56"},
         "",
         " item 56",
         WelcomeButton::Components},
        {March5th2003 - 1, {"Found Brindle Works Tallyman 1.0", "item 57", "item 58"}, "", "", WelcomeButton::Exit},
    };
    for (const Case& c : cases) {
        Read read = ReadLog(JoinLines(ReleaseOneLogLines()), c.Release);
        const engine::PreviousInstallationNotice& notice = read.Previous.Notice;
        EXPECT_EQ(notice.StatusLines, c.Lines);
        // The suffixes are appended to an existing hint, hence the leading blank in the expected
        // text. An empty suffix leaves the hint as it is.
        EXPECT_EQ(notice.InstallHintSuffix, c.InstallHint);
        EXPECT_EQ(notice.ComponentsHintSuffix, c.ComponentsHint);
        EXPECT_EQ(notice.DefaultButton, c.Default);
    }
}

TEST(PreviousLog, FoldersTakeThePreviousPathsAndKeepFoldersOnlyThePreviousPackageHad) {
    Read read = ReadLog(JoinLines(ReleaseOneLogLines()));
    const folders::SpecialFolders& folders = read.Package.Folders;
    // The package's two folders plus %OLDEXTRA%. The log spells the menu folder %appmenu%, so a
    // lookup that minded letter case would add a fourth.
    ASSERT_EQ(folders.Count(), 3u);
    EXPECT_EQ(folders.Find("%APPFOLDER%")->Path, "D:\\Moved\\Tallyman");
    // Only the path comes from the log. The caption stays the package's, with its "&", where the
    // log has "Application folder".
    EXPECT_EQ(folders.Find("%APPFOLDER%")->Caption, "&Application folder");
    EXPECT_EQ(folders.Find("%APPMENU%")->Path, "C:\\Menu\\Tallyman") << "an empty path line leaves the folder";
    const folders::TSpecialFolder* extra = folders.Find("%OLDEXTRA%");
    ASSERT_TRUE(extra);
    EXPECT_EQ(extra->Caption, "Extra folder");
    // The logged path is "*C:\Extra\": the star becomes the Shared flag and the trailing backslash
    // goes.
    EXPECT_EQ(extra->Path, "C:\\Extra");
    EXPECT_TRUE(extra->Shared);
    // The paths the previous release installed into: folders the product owns.
    std::vector<std::string> owned = read.Previous.InstallFolders;
    // Looks for the two paths without fixing the order or the rest of the list.
    EXPECT_NE(std::find(owned.begin(), owned.end(), "D:\\Moved\\Tallyman"), owned.end());
    EXPECT_NE(std::find(owned.begin(), owned.end(), "C:\\Extra"), owned.end());
}

TEST(PreviousLog, ComponentsTakeTheirSelectionAndWhetherTheyWereInstalled) {
    Read read = ReadLog(JoinLines(ReleaseOneLogLines()));
    struct Expected {
        const char* Name;
        bool Selected, Required, PreviouslyInstalled;
    } expected[] = {
        {"Program", true, false, true},
        {"Shared", false, true, true},  // invisible: "R" only leaves its selection alone
        {"Docs", false, false, true},   // visible: the user's choice then was not to select it
        {"Extras", true, false, true},
    };
    // The log also names a component "Gone". Unlike an unknown folder, an unknown component is not
    // added, so the count stays at the package's four.
    ASSERT_EQ(read.Package.Components.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        const package::TComponent& c = read.Package.Components[i];
        EXPECT_EQ(c.Name, expected[i].Name);
        EXPECT_EQ(c.Selected, expected[i].Selected) << c.Name;
        // Required follows from the dependencies: Program is selected and needs Shared, while
        // nothing that is selected needs Docs.
        EXPECT_EQ(c.Required, expected[i].Required) << c.Name;
        EXPECT_EQ(c.PreviouslyInstalled, expected[i].PreviouslyInstalled) << c.Name;
    }
}

TEST(PreviousLog, OldFilesHoldOnlyLoggedFullPathsThatStillExist) {
    Read read = ReadLog(JoinLines(ReleaseOneLogLines()));
    ASSERT_TRUE(read.Previous.OldFiles);
    // Of the four logged names, old.dat is not on the machine and relative.txt is not a full path,
    // which leaves two.
    EXPECT_EQ(std::vector<std::string>(read.Previous.OldFiles->begin(), read.Previous.OldFiles->end()),
              (std::vector<std::string>{ProgramPath, UninstallerPath}));
    ASSERT_TRUE(read.Previous.RegistryLog);
    // Registry lines are kept whole, with the tab between key and value name. The closing %%% is
    // not one of them.
    EXPECT_EQ(std::vector<std::string>(read.Previous.RegistryLog->begin(), read.Previous.RegistryLog->end()),
              (std::vector<std::string>{"HKEY_CURRENT_USER\\Software\\Tallyman\tPath",
                                        "HKEY_LOCAL_MACHINE\\Software\\Halcyra\\Quorvex\tTallyman"}));
}

TEST(PreviousLog, FileTypesTakeThePreviousValuesAndTypesThePackageNoLongerHas) {
    Read read = ReadLog(JoinLines(ReleaseOneLogLines()));
    package::FileTypeList& types = read.Package.FileTypes;
    // The log's .TLY merges with the package's .tly, and .gone is appended behind the two types
    // the package has.
    ASSERT_EQ(types.size(), 3u);
    const package::TFileType& tly = types[0].second;
    EXPECT_TRUE(tly.Register);
    EXPECT_TRUE(tly.PreviouslyRegistered);
    EXPECT_FALSE(tly.OnlyPrevious);
    EXPECT_EQ(tly.PreviousDescription, "Old description");
    EXPECT_EQ(tly.PreviousIcon, "C:\\Old\\old.dll,0");
    // The five logged lines of a type are joined by line ends with none after the last. The
    // extension keeps the log's spelling, .TLY.
    EXPECT_EQ(tly.PreviousLines,
              ".TLY\r\nOld description\r\nTally sheet\r\nC:\\Old\\old.dll,0\r\n" + AppPath + "\\icons.dll,3");
    // The package's open and print come first, then Edit, which only the log has.
    ASSERT_EQ(tly.Actions.size(), 3u);
    const package::TFileTypeAction& open = tly.Actions[0].second;
    EXPECT_TRUE(open.PreviouslyRegistered);
    EXPECT_EQ(open.PreviousCommand, "old.exe %1");
    // For an action the package knows, the first line is the package's verb "Open", not the log's
    // "open".
    EXPECT_EQ(open.PreviousLines, "Open\r\nold.exe %1\r\n\"" + ProgramPath + "\" \"%1\"");
    EXPECT_FALSE(tly.Actions[1].second.PreviouslyRegistered);  // print: new in this release
    // An action taken from the log gets a lower-case key, while its lines keep "Edit" as logged.
    EXPECT_EQ(tly.Actions[2].first, "edit");
    EXPECT_TRUE(tly.Actions[2].second.OnlyPrevious);
    EXPECT_EQ(tly.Actions[2].second.PreviousLines, "Edit\r\n\r\n\"" + ProgramPath + "\" /e");

    EXPECT_FALSE(types[1].second.PreviouslyRegistered);  // .txt was not associated before
    // A type that only the previous release had carries an empty text in place of the package's
    // entry text.
    EXPECT_EQ(types[2].first, "");
    const package::TFileType& gone = types[2].second;
    EXPECT_TRUE(gone.OnlyPrevious);
    EXPECT_EQ(gone.Extension, ".gone");
    // Empty fields keep their places: the empty second, fourth and fifth lines still leave four
    // line ends.
    EXPECT_EQ(gone.PreviousLines, ".gone\r\n\r\nGone type\r\n\r\n");
}

TEST(PreviousLog, ALogOfCommentsOnlyIsUnreadableAndChangesNothing) {
    Read read = ReadLog("; Cobblestow Installation Log\r\n; nothing else\r\n\r\n");
    EXPECT_TRUE(read.Previous.Notice.StatusLines.empty());
    // The lists are absent rather than empty, which tells a log that could not be used from one
    // that listed nothing.
    EXPECT_FALSE(read.Previous.OldFiles);
    EXPECT_FALSE(read.Previous.RegistryLog);
    EXPECT_EQ(read.Package.Folders.Find("%APPFOLDER%")->Path, AppPath);
}

// A damaged log takes over less, never something it does not name, and
// leaves every taken-over record whole.
void ExpectSound(const Read& read, const std::string& what) {
    // The list may be absent, as damage can stop the reading before the files section. Whatever is
    // in it must be a path the undamaged log names in full.
    if (read.Previous.OldFiles) {
        std::vector<std::string> named = LoggedFullPaths();
        for (const std::string& path : *read.Previous.OldFiles)
            EXPECT_NE(std::find(named.begin(), named.end(), path), named.end()) << what << ": " << path;
    }
    for (const auto& [text, type] : read.Package.FileTypes) {
        if (type.PreviouslyRegistered) {
            // Five joined lines have four line ends. Any other number would mean a record cut
            // short or run into its neighbour.
            EXPECT_EQ(std::count(type.PreviousLines.begin(), type.PreviousLines.end(), '\n'), 4) << what;
        }
        for (const auto& [verb, action] : type.Actions) {
            if (action.PreviouslyRegistered) {
                // An action has three lines, verb, old command and new command, so two line ends.
                EXPECT_EQ(std::count(action.PreviousLines.begin(), action.PreviousLines.end(), '\n'), 2) << what;
            }
        }
    }
}

// Damages each line of the log in turn in four ways. The outcome may differ from line to line, so
// only the rules in ExpectSound are checked, along with the reader getting through without an
// exception.
TEST(PreviousLog, ALogWithAnyLineCutAlteredOrMissingIsReadSoundly) {
    const std::vector<std::string> lines = ReleaseOneLogLines();
    for (size_t k = 0; k < lines.size(); ++k) {
        std::vector<std::string> missing = lines;
        // Removing a line moves all later ones up by one, so counts and fields no longer line up
        // with what the reader expects.
        missing.erase(missing.begin() + static_cast<std::ptrdiff_t>(k));
        std::vector<std::string> altered = lines;
        // The section mark in a wrong place can end a section early or stand where a count or name
        // belongs.
        altered[k] = "%%%";
        std::vector<std::string> garbled = lines;
        // The added bytes at both ends spoil numbers, section marks and full paths alike: "2003"
        // is no longer a number.
        garbled[k] = "x\x01" + lines[k] + "\xFF";
        std::vector<std::string> head(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(k));
        // Ends the text halfway through line k with no line end. For "2003" the log stops at "20",
        // and this rest must not count as a line.
        std::string cut = JoinLines(head) + lines[k].substr(0, lines[k].size() / 2);
        const std::string line = "line " + std::to_string(k + 1);
        ExpectSound(ReadLog(JoinLines(missing)), line + " missing");
        ExpectSound(ReadLog(JoinLines(altered)), line + " altered to %%%");
        ExpectSound(ReadLog(JoinLines(garbled)), line + " garbled");
        ExpectSound(ReadLog(cut), line + " cut");
    }
}

TEST(PreviousLog, NumbersAreReadAsTheWriterWritesThem) {
    EXPECT_EQ(engine::LogInteger("2003"), 2003);
    EXPECT_EQ(engine::LogInteger("-4"), -4);
    EXPECT_EQ(engine::LogInteger("+4"), 4);
    // One sign at most, then digits to the very end, with no blanks around them. The last text is
    // all digits but exceeds the range of a 32-bit integer.
    for (const char* bad : {"", "+", "-", "+-4", "4 ", " 4", "4a", "0x10", "99999999999"})
        EXPECT_FALSE(engine::LogInteger(bad)) << bad;
}

TEST(PreviousLog, OnlyFullPathsCount) {
    for (const char* full : {"C:\\a.txt", "d:\\x\\y", "\\\\server\\share\\file"})
        EXPECT_TRUE(engine::IsFullPath(full)) << full;
    // "C:a.txt" depends on the current folder of drive C and "\a.txt" on the current drive. A
    // network path needs both a server and a share, so an empty server name is refused as well.
    for (const char* partial : {"a.txt", "C:a.txt", "\\a.txt", "\\\\server", "\\\\server\\", "\\\\\\share\\x", ""})
        EXPECT_FALSE(engine::IsFullPath(partial)) << partial;
}

}  // namespace
}  // namespace engine_log_test
