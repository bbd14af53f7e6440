// Install logs that were cut, altered or are no logs at all: the uninstaller
// never crashes, never removes anything outside its rules, and says what
// stayed or why it did nothing.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/log/line_reader.h"
#include "engine/registration/uninstall_registration.h"
#include "tests/unit/uninstall/uninstall_fixture.h"
#include "uninstall/report.h"

namespace uninstall_test {
namespace {

using platform::RootKey;
using Strings = std::vector<std::string>;

// What a hostile log may name and must never lose.
const Strings VictimFiles = {"C:\\Windows\\System32\\victim.dll", "C:\\victim.txt",
                             "C:\\Users\\User\\Documents\\victim.txt", "C:\\Program Files\\Other\\victim.exe"};
// Both keys lie below HKEY_CURRENT_USER\Software, and the second below Software\Classes as well.
// Altered logs name these parents with "*", so a removal of the parent would take a victim with
// it.
const Strings VictimKeys = {"Software\\Microsoft\\Victim", "Software\\Classes\\Victim"};

// The tests call Fresh themselves instead of relying on SetUp, since several of them need a newly
// installed machine for each case of a loop.
class BadLogs : public ::testing::Test {
protected:
    std::unique_ptr<UninstallMachine> machine;
    Strings installedLog;

    // A machine with the product installed and the victims in place.
    void Fresh() {
        // A new machine also brings an empty list of shown messages, so a check on Ui.Shown sees
        // the messages of one uninstallation and not those of the case before.
        machine = std::make_unique<UninstallMachine>();
        ASSERT_TRUE(machine->Install(FullProduct()));
        // The victims are written after the installation, so the setup's own log does not name
        // them; a test has to add them to the log by hand.
        for (const std::string& path : VictimFiles) machine->Machine().Write(path, "keep me");
        for (const std::string& key : VictimKeys) {
            auto made = machine->Host().Registry.Create(RootKey::CurrentUser, key);
            ASSERT_TRUE(made);
            ASSERT_TRUE((*made)->SetString("", "keep me"));
        }
        // Kept as the setup wrote it: the tests derive their altered logs from this copy, and
        // WriteLog replaces the file on the machine.
        installedLog = engine_test::TextLines(*machine->Machine().Read(LogPath));
    }
    // Every line gets a line end, the last one included, so a log cut by whole lines has no half
    // line in it. An empty list writes an empty file.
    void WriteLog(const Strings& lines) {
        std::string text;
        for (const std::string& line : lines) text += line + "\r\n";
        machine->Machine().Write(LogPath, text);
    }
    void ExpectVictimsKept(const std::string& what) {
        for (const std::string& path : VictimFiles) EXPECT_TRUE(machine->Machine().Exists(path)) << path << what;
        for (const std::string& key : VictimKeys)
            EXPECT_TRUE(machine->Host().Registry.Open(RootKey::CurrentUser, key, platform::KeyAccess::Query))
                << key << what;
    }
    // The log with `lines` inserted before the end of the section whose end
    // line is the `section`-th "%%%" (0: files, 1: registry).
    Strings WithLines(int section, const Strings& lines) {
        // For section 1 the first pass finds the first "%%%" and the second pass starts one line
        // behind it, which gives the second "%%%". The log must hold at least section + 1 such
        // lines, because the search goes on from end + 1.
        Strings log = installedLog;
        auto end = log.begin();
        for (int i = 0; i <= section; ++i) end = std::find(i == 0 ? log.begin() : end + 1, log.end(), "%%%");
        log.insert(end, lines.begin(), lines.end());
        return log;
    }
    // Takes the recorded digest out of the product's entry in the list of programs. With the
    // digest in place an altered registry section is not acted on at all, and the rules for single
    // keys would not be put to the test.
    void ForgetRegistryDigest() {
        auto entry =
            machine->Host().Registry.Open(RootKey::LocalMachine, std::string(engine::UninstallListKey) + "\\Tallyman",
                                          platform::KeyAccess::ReadWrite);
        ASSERT_TRUE(entry);
        ASSERT_TRUE((*entry)->DeleteValue(engine::RegistryDigestValue));
    }
    // Looks at the end messages alone, as these list what stayed; the same text in a question, a
    // progress line or an error does not count.
    bool KeptMentions(const std::string& text) {
        for (const std::string& shown : machine->Ui.Shown)
            if (shown.starts_with("end ") && shown.find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(BadLogs, ALogCutAtAnyLineRemovesNothingOutsideTheRulesAndKeepsTheLog) {
    Fresh();
    // The first installation serves to learn the number of lines. The loop then installs anew for
    // each cut, because the uninstallation before it may have removed the product and its log.
    const size_t lines = installedLog.size();
    // The cuts run from 0 lines, an empty file, to one line less than the whole. The full log is
    // left out, since it is complete and would not give SomethingStayed.
    for (size_t cut = 0; cut < lines; ++cut) {
        Fresh();
        Strings log(installedLog.begin(), installedLog.begin() + static_cast<std::ptrdiff_t>(cut));
        WriteLog(log);
        int code = machine->Uninstall({LogPath});
        std::string what = " (log cut after " + std::to_string(cut) + " lines)";
        ExpectVictimsKept(what);
        EXPECT_EQ(code, uninstall::exitcode::SomethingStayed) << what;
        EXPECT_TRUE(machine->Machine().Exists(LogPath)) << what;
        ASSERT_FALSE(machine->Ui.Shown.empty()) << what;
        const std::string& last = machine->Ui.Shown.back();
        // Two outcomes are allowed: too little is left to be recognised as a log, or the log is
        // recognised and the end message calls it incomplete. In the first case nothing may have
        // been removed, which the check of tally.exe below stands for.
        bool refused = last.starts_with("error ") && last.find("is not an install log") != std::string::npos;
        bool listed = last.starts_with("end ") && last.find("the install log is incomplete") != std::string::npos;
        EXPECT_TRUE(refused || listed) << last << what;
        if (refused) {
            EXPECT_TRUE(machine->Machine().Exists(engine_test::AppFolder + std::string("\\tally.exe")));
        }
    }
}

// Lines behind the last section were added after the setup wrote the log:
// it is incomplete, and is kept with what it names beyond the rules.
TEST_F(BadLogs, LinesBehindTheLastSectionMakeTheLogIncomplete) {
    Fresh();
    Strings log = installedLog;
    log.push_back("C:\\Windows\\System32\\victim.dll");
    WriteLog(log);
    EXPECT_EQ(machine->Uninstall({LogPath}), uninstall::exitcode::SomethingStayed);
    ExpectVictimsKept(" (a line behind the last section)");
    EXPECT_TRUE(machine->Machine().Exists(LogPath));
    EXPECT_TRUE(KeptMentions("the install log is incomplete")) << machine->Ui.Shown.back();
}

// One case of lines put into an otherwise good log. WithLines places them in front of the "%%%"
// that ends the chosen section, so they look like entries of the setup.
struct Alteration {
    const char* What;
    int Section;  // 0: files, 1: registry
    Strings Lines;
    const char* Listed;  // a part of what the end message lists; none: nothing that exists is named
};

TEST_F(BadLogs, PathsOutsideTheProductsFoldersAndRelativePathsStay) {
    const Alteration cases[] = {
        {"a system file", 0, {"C:\\Windows\\System32\\victim.dll"}, "victim.dll (outside the product's folders)"},
        {"a climb out of the application folder",
         0,
         {"C:\\Program Files\\Tallyman\\..\\..\\Windows\\System32\\victim.dll"},
         "outside the product's folders"},
        {"a climb to the drive root",
         0,
         {"C:\\Program Files\\Tallyman\\Data\\..\\..\\..\\victim.txt"},
         "outside the product's folders"},
        {"a document", 0, {"C:\\Users\\User\\Documents\\victim.txt"}, "outside the product's folders"},
        {"another product", 0, {"C:\\Program Files\\Other\\victim.exe"}, "outside the product's folders"},
        {"a relative path", 0, {"victim.txt"}, "victim.txt (not a full path)"},
        {"a relative climb", 0, {"..\\..\\victim.txt"}, "(not a full path)"},
        {"a device name", 0, {"C:\\Program Files\\Tallyman\\NUL"}, nullptr},
        {"the whole Software key", 1, {"HKEY_CURRENT_USER\\Software\t*"}, "may not remove"},
        {"a system key", 1, {"HKEY_CURRENT_USER\\Software\\Microsoft\\Victim\t*"}, "may not remove"},
        {"the classes", 1, {"HKEY_CURRENT_USER\\Software\\Classes\t*"}, "may not remove"},
        {"a line that is no registry entry", 1, {"Victim"}, "Victim (not a registry entry)"},
    };
    for (const Alteration& c : cases) {
        Fresh();
        // The registry lines as an installation from before the digest of
        // the registry section left them: the rules alone hold them back
        // (edited_logs_test.cpp has the digest).
        if (c.Section == 1) ForgetRegistryDigest();
        WriteLog(WithLines(c.Section, c.Lines));
        int code = machine->Uninstall({LogPath});
        ExpectVictimsKept(std::string(" (") + c.What + ")");
        if (c.Listed) {
            EXPECT_EQ(code, uninstall::exitcode::SomethingStayed) << c.What;
            EXPECT_TRUE(KeptMentions(c.Listed)) << c.What << ": " << machine->Ui.Shown.back();
        } else {
            EXPECT_EQ(code, uninstall::exitcode::Removed) << c.What;
        }
        // A refused line does not stop the rest: the product's own files are still removed in each
        // of these cases.
        EXPECT_FALSE(machine->Machine().Exists(engine_test::AppFolder + std::string("\\tally.exe")))
            << "the product itself goes (" << c.What << ")";
    }
}

TEST_F(BadLogs, AFolderSectionNamingSystemFoldersOwnsNothing) {
    Fresh();
    Strings log = installedLog;
    // Only lines equal to the application folder are changed; the paths of files below it stay as
    // they were. The log now claims C:\Windows as the product's folder, and the victim added to
    // the files section lies inside that claim.
    for (std::string& line : log)
        if (line == engine_test::AppFolder) line = "C:\\Windows";
    log.insert(std::find(log.begin(), log.end(), "%%%"), "C:\\Windows\\System32\\victim.dll");
    WriteLog(log);
    EXPECT_EQ(machine->Uninstall({LogPath, "/S"}), uninstall::exitcode::SomethingStayed);
    ExpectVictimsKept(" (the Windows folder as the application folder)");
    EXPECT_TRUE(machine->Machine().Exists(engine_test::AppFolder + std::string("\\tally.exe")));
}

TEST_F(BadLogs, AMissingLogOrOneThatIsNoLogChangesNothing) {
    struct Case {
        const char* What;
        // No content means that the log is deleted, which differs from the empty string of "an
        // empty file": that one can be opened and is then refused as no log.
        std::optional<std::string> Content;  // none: no file
        const char* Message;
    };
    const Case cases[] = {
        {"no file", std::nullopt, "cannot be opened"},
        {"a text", "hello\r\nworld\r\n", "is not an install log"},
        {"an empty file", "", "is not an install log"},
        {"a log without its first line", "1\r\nTitle\r\n2003\r\n3\r\n5\r\n", "is not an install log"},
        {"a header with a bad date", "; Cobblestow Installation Log\r\n1\r\nTitle\r\n2003\r\n13\r\n5\r\n",
         "is not an install log"},
    };
    for (const Case& c : cases) {
        Fresh();
        if (c.Content) machine->Machine().Write(LogPath, *c.Content);
        else ASSERT_TRUE(machine->Host().Files.Delete(LogPath));
        // Taken after the log was replaced or deleted, so the differences at the end show what the
        // uninstaller did and not what the test prepared.
        MachineSnapshot before = machine->Snapshot();
        EXPECT_EQ(machine->Uninstall({LogPath}), uninstall::exitcode::SomethingStayed) << c.What;
        // A single message means that no question and no progress came before the error. The check
        // is an ASSERT because the lines below read Shown[0].
        ASSERT_EQ(machine->Ui.Shown.size(), 1u) << c.What;
        EXPECT_TRUE(machine->Ui.Shown[0].starts_with("error Uninstall: ")) << machine->Ui.Shown[0];
        EXPECT_NE(machine->Ui.Shown[0].find(LogPath), std::string::npos) << machine->Ui.Shown[0];
        EXPECT_NE(machine->Ui.Shown[0].find(c.Message), std::string::npos) << machine->Ui.Shown[0];
        EXPECT_EQ(Differences(before, machine->Snapshot()), Strings{}) << c.What;
    }
}

}  // namespace
}  // namespace uninstall_test
