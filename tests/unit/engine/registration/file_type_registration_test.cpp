// File-type registration: what is written to the registry, and the log
// record that keeps the values replaced by the first association.
#include <gtest/gtest.h>

#include "engine/registration/file_type_registration.h"
#include "platform/sandbox/sandbox_registry.h"
#include "tests/support/recording_row.h"

namespace {

using package::NoFile;
using platform::RootKey;

// These are indexes into the fixture's installed list. Missing is a valid index, unlike NoFile,
// yet the tests expect both to count as having no usable file, so each case needs its own check.
constexpr uint16_t Program = 0, Icons = 1, Missing = 2;
const std::string ProgramPath = "C:\\Program Files\\Tallyman\\tally.exe";
const std::string IconsPath = "C:\\Program Files\\Tallyman\\icons.dll";

// The defaults describe the plain action, so {"open"} alone stands for the command: quoted program
// path, a space, then "%1" in quotes.
struct ActionSpec {
    std::string Verb;
    uint16_t ProgramFile = Program;
    std::string Arguments = "\"%1\"";
};

package::TFileType Type(const std::string& extension, bool registered, uint16_t iconFile,
                        const std::vector<ActionSpec>& actions) {
    package::TFileType type;
    type.Register = registered;
    type.Description = "Tally sheet";
    type.Extension = extension;
    type.IconFile = iconFile;
    // This index is the ",3" at the end of the icon texts expected below.
    type.IconIndex = 3;
    for (const ActionSpec& wanted : actions) {
        package::TFileTypeAction action;
        action.Verb = wanted.Verb;
        action.ProgramFile = wanted.ProgramFile;
        action.Arguments = wanted.Arguments;
        // The list holds pairs of key and action, in the order given; the log is expected to keep
        // that order.
        type.Actions.emplace_back(wanted.Verb, action);
    }
    return type;
}

// What the previous installation logged for a type it associated first.
void TakeOverPrevious(package::TFileType& type) {
    // Both forms of the old record are filled in. The single fields serve when the type is
    // associated again, and the ready-made lines serve when it is not and the record is copied as
    // it stands.
    type.PreviouslyRegistered = true;
    type.PreviousDescription = "Old description";
    type.PreviousIcon = "C:\\Old\\old.dll,0";
    // Five lines joined by CR LF: extension, description before and after, icon before and after.
    // This is the order in which a fresh registration logs them, so a copied record reads like a
    // new one.
    type.PreviousLines =
        type.Extension + "\r\nOld description\r\nTally sheet\r\nC:\\Old\\old.dll,0\r\n" + IconsPath + ",3";
    for (auto& [verb, action] : type.Actions) {
        action.PreviouslyRegistered = true;
        action.PreviousCommand = "old.exe %1";
        // Three lines for an action: verb, command before, command after.
        action.PreviousLines = action.Verb + "\r\nold.exe %1\r\n\"" + ProgramPath + "\" \"%1\"";
    }
}

using test_support::RecordingRow;

// Runs the registration against a sandbox registry and gathers its side effects: the log lines,
// the gauge positions and the number of repaints. A test prepares the registry, calls Register,
// then compares the registry and the lines.
class FileTypes : public ::testing::Test {
protected:
    platform::sandbox::SandboxRegistry registry;
    std::vector<std::string> installed{ProgramPath, IconsPath, ""};
    std::vector<std::string> lines;
    RecordingRow row;
    int repaints = 0;

    // The types are taken by value because they are moved into the list. Lines and positions are
    // added to those of earlier calls, so a test that registers more than once has to clear what
    // it compares.
    void Register(std::vector<package::TFileType> types) {
        package::FileTypeList list;
        for (auto& type : types) list.emplace_back(type.Extension, std::move(type));
        engine::FileTypeContext context{registry, installed, [this](const std::string& l) { lines.push_back(l); }, &row,
                                        [this] { ++repaints; }};
        engine::RegisterFileTypes(list, context);
    }

    // The empty value name addresses the key's default value, which is where classes keep their
    // text. A failed assertion here leaves just this helper, and the test itself runs on.
    void SetClassesValue(const std::string& key, const std::string& text) {
        auto created = registry.Create(RootKey::ClassesRoot, key);
        ASSERT_TRUE(created && (*created)->SetString("", text));
    }

    // The two markers tell a key that was not created from one that exists without a default text,
    // so a test can prove that a key was left alone.
    std::string ClassesValue(const std::string& key) {
        auto opened = registry.Open(RootKey::ClassesRoot, key, platform::KeyAccess::Query);
        if (!opened) return "(no key)";
        auto text = platform::QueryText(**opened, "", 1024);
        return text ? *text : "(no value)";
    }
};

TEST_F(FileTypes, ANewTypeGetsItsOwnClassAndLogsEmptyValuesBefore) {
    Register({Type(".abc", true, Icons, {{"open"}, {"Print", Program, "/p \"%1\""}})});
    // The class name is made from the extension: ".abc" loses its dot and gets "file" appended,
    // giving "abcfile".
    EXPECT_EQ(ClassesValue(".abc"), "abcfile");
    EXPECT_EQ(ClassesValue("abcfile"), "Tally sheet");
    EXPECT_EQ(ClassesValue("abcfile\\DefaultIcon"), IconsPath + ",3");
    EXPECT_EQ(ClassesValue("abcfile\\shell\\open\\command"), "\"" + ProgramPath + "\" \"%1\"");
    EXPECT_EQ(ClassesValue("abcfile\\shell\\Print\\command"), "\"" + ProgramPath + "\" /p \"%1\"");
    // The layout of one record: five lines for the type, three for each action, and "%" as the end
    // mark. Two actions give 5 + 6 + 1 = 12 lines.
    EXPECT_EQ(lines, (std::vector<std::string>{".abc", "", "Tally sheet", "", IconsPath + ",3", "open", "",
                                               "\"" + ProgramPath + "\" \"%1\"", "Print", "",
                                               "\"" + ProgramPath + "\" /p \"%1\"", "%"}));
    // Positions count types from 1, not from 0.
    EXPECT_EQ(row.Positions, std::vector<int64_t>{1});
    EXPECT_EQ(repaints, 1);
}

TEST_F(FileTypes, AnExistingClassIsTakenAndItsValuesLoggedBeforeTheyAreReplaced) {
    // The extension already points to a class, so that class is changed in place and no "tlyfile"
    // is made.
    SetClassesValue(".tly", "Tally.Document");
    SetClassesValue("Tally.Document", "Someone's tally");
    SetClassesValue("Tally.Document\\DefaultIcon", "C:\\Other\\other.exe,1");
    SetClassesValue("Tally.Document\\shell\\open\\command", "other.exe \"%1\"");
    Register({Type(".tly", true, Icons, {{"open"}})});
    EXPECT_EQ(ClassesValue(".tly"), "Tally.Document");
    EXPECT_EQ(ClassesValue("Tally.Document"), "Tally sheet");
    // The old values have to be read before the new ones are written; in the other order each
    // "before" line would repeat the "after" line.
    EXPECT_EQ(lines, (std::vector<std::string>{".tly", "Someone's tally", "Tally sheet", "C:\\Other\\other.exe,1",
                                               IconsPath + ",3", "open", "other.exe \"%1\"",
                                               "\"" + ProgramPath + "\" \"%1\"", "%"}));
}

TEST_F(FileTypes, AnUpdateLogsTheFirstInstallationsValuesNotWhatItWrote) {
    SetClassesValue(".tly", "tlyfile");
    SetClassesValue("tlyfile", "Tally sheet");  // what the first installation wrote
    package::TFileType type = Type(".tly", true, Icons, {{"open"}});
    TakeOverPrevious(type);
    Register({type});
    // The registry now holds the product's own "Tally sheet". Logging that as the value before
    // would lose "Old description", the one that was there before the first installation, so the
    // earlier record wins over the registry.
    EXPECT_EQ(lines, (std::vector<std::string>{".tly", "Old description", "Tally sheet", "C:\\Old\\old.dll,0",
                                               IconsPath + ",3", "open", "old.exe %1", "\"" + ProgramPath + "\" \"%1\"",
                                               "%"}));
}

TEST_F(FileTypes, ATypeNoLongerAssociatedHasItsPreviousRecordCopiedAndTheRegistryLeftAlone) {
    package::TFileType unticked = Type(".tly", false, Icons, {{"open"}, {"print"}});
    TakeOverPrevious(unticked);
    // With this flag off, "print" has nothing to carry over and adds no lines, although its other
    // fields are still filled.
    unticked.Actions[1].second.PreviouslyRegistered = false;  // only "open" was associated before
    package::TFileType dropped = Type(".old", false, NoFile, {});
    dropped.OnlyPrevious = true;
    dropped.PreviouslyRegistered = true;
    // The text ends in CR LF, so its fifth line is empty. Splitting has to keep that empty line,
    // or the record would have four lines before its "%" and a reader counting lines would go
    // wrong.
    dropped.PreviousLines = ".old\r\n\r\nOld type\r\n\r\n";
    Register({unticked, dropped});
    // Each type closes its own record: 5 + 3 + 1 lines for ".tly" and 5 + 1 for ".old", 15 in all.
    EXPECT_EQ(lines, (std::vector<std::string>{".tly", "Old description", "Tally sheet", "C:\\Old\\old.dll,0",
                                               IconsPath + ",3", "open", "old.exe %1", "\"" + ProgramPath + "\" \"%1\"",
                                               "%", ".old", "", "Old type", "", "", "%"}));
    EXPECT_EQ(ClassesValue(".tly"), "(no key)");
    EXPECT_EQ(row.Positions, (std::vector<int64_t>{1, 2}));
}

TEST_F(FileTypes, TypesThatAreNotToBeAssociatedArePassedOverButCounted) {
    // Three ways not to be associated: not ticked, a program that was not installed, and an action
    // that names no program. None has a previous record to copy.
    Register({Type(".one", false, Icons, {{"open"}}), Type(".two", true, Icons, {{"open", Missing}}),
              Type(".three", true, Icons, {{"open", NoFile}})});
    // Not even the "%" is written for a type without a record.
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(ClassesValue(".two"), "(no key)");
    EXPECT_EQ(row.Positions, (std::vector<int64_t>{1, 2, 3}));
}

TEST_F(FileTypes, WithoutAnInstalledIconThePreviousIconIsLoggedTwiceAndTheIconLeftAlone) {
    // Both rounds use one registry, so the second finds the class the first one made; the lines
    // are cleared to keep the indexes below valid.
    for (uint16_t icon : {NoFile, Missing}) {
        lines.clear();
        Register({Type(".tly", true, icon, {{"open"}})});
        // Guards the indexing that follows. Entries 3 and 4 are the icon before and after, which
        // must agree when the icon is not changed.
        ASSERT_GE(lines.size(), 5u);
        EXPECT_EQ(lines[3], "");
        EXPECT_EQ(lines[4], "");
        EXPECT_EQ(ClassesValue("tlyfile\\DefaultIcon"), "(no key)");
    }
}

TEST_F(FileTypes, ActionsWithoutAProgramKeepOnlyWhatThePreviousInstallationLogged) {
    package::TFileType type = Type(".tly", true, Icons, {{"open"}, {"edit", Missing}, {"view", NoFile}});
    TakeOverPrevious(type);
    // "view" now has neither a program nor an earlier record, so it must leave no trace. "edit"
    // lacks its program too, but keeps its record.
    type.Actions[2].second.PreviouslyRegistered = false;
    package::TFileTypeAction gone;
    // The record keeps the verb's own spelling, while the list key below is in lower case; the log
    // is expected to show "Print".
    gone.Verb = "Print";
    gone.OnlyPrevious = true;
    gone.PreviouslyRegistered = true;
    gone.PreviousLines = "Print\r\n\r\n\"" + ProgramPath + "\" /p";
    type.Actions.emplace_back("print", gone);
    Register({type});
    // Skips the five lines of the type itself, leaving the actions and the end mark.
    std::vector<std::string> actionLines(lines.begin() + 5, lines.end());
    EXPECT_EQ(actionLines, (std::vector<std::string>{"open", "old.exe %1", "\"" + ProgramPath + "\" \"%1\"", "edit",
                                                     "old.exe %1", "\"" + ProgramPath + "\" \"%1\"", "Print", "",
                                                     "\"" + ProgramPath + "\" /p", "%"}));
    EXPECT_EQ(ClassesValue("tlyfile\\shell\\edit\\command"), "(no key)");
    EXPECT_EQ(ClassesValue("tlyfile\\shell\\Print\\command"), "(no key)");
}

TEST_F(FileTypes, AnExtensionThatCannotNameAClassIsSkippedWithoutCountingIt) {
    Register({Type("", true, Icons, {{"open"}}), Type(".tly", true, Icons, {{"open"}})});
    EXPECT_EQ(lines.front(), ".tly");
    // The skipped type still takes number 1, but the gauge is not moved for it, so the first
    // position seen is 2.
    EXPECT_EQ(row.Positions, std::vector<int64_t>{2});
    // An empty key name opens HKEY_CLASSES_ROOT itself; nothing may have been written to its
    // default value.
    EXPECT_EQ(ClassesValue(""), "(no value)");
}

}  // namespace
