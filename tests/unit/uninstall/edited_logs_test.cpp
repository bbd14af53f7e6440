// Install logs edited by someone who may write the application folder, and
// neighbours who placed links there: the uninstaller runs no program and
// removes nothing beyond what the product owns, and lists what it refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/registration/shared_dlls.h"
#include "engine/registration/uninstall_registration.h"
#include "tests/unit/uninstall/uninstall_fixture.h"
#include "uninstall/report.h"

namespace uninstall_test {
namespace {

namespace fs = std::filesystem;
using platform::RootKey;
using Strings = std::vector<std::string>;

// Counted from 0. The line behind it (index 20) holds the count of install folders, and their
// entries of three lines each begin at index 21.
constexpr size_t CommandLine = 19;  // the header's line 20
const std::string Documents = "C:\\Users\\User\\Documents";
const std::string DocumentVictim = Documents + "\\victim.txt";

// Holds one installed machine and the lines of its log. The tests edit a copy of these lines and
// write it back over the log before they start the uninstaller.
class EditedLogs : public ::testing::Test {
protected:
    std::unique_ptr<UninstallMachine> machine;
    Strings log;

    // Besides gtest, the tests with several cases call this at the start of each case: it replaces
    // the machine and reads the log again, so no case sees what an earlier uninstallation left.
    void SetUp() override {
        machine = std::make_unique<UninstallMachine>();
        ASSERT_TRUE(machine->Install(FullProduct()));
        log = engine_test::TextLines(*machine->Machine().Read(LogPath));
        // Makes sure that the line of the uninstall command exists before a test writes to it by
        // index.
        ASSERT_GT(log.size(), CommandLine);
    }
    // The tail goes behind the last line without a line end of its own. That is how a log looks
    // when it was cut in the middle of a line.
    void WriteLog(const Strings& lines, const std::string& tail = "") {
        std::string text;
        for (const std::string& line : lines) text += line + "\r\n";
        machine->Machine().Write(LogPath, text + tail);
    }
    // The log with `lines` at the end of the files section.
    Strings WithFiles(Strings lines) const {
        Strings edited = log;
        // The first "%%%" ends the files section, so the new lines become its last entries.
        edited.insert(std::find(edited.begin(), edited.end(), "%%%"), lines.begin(), lines.end());
        return edited;
    }
    // Gives an empty string when no end message was shown; a search for a text in it then fails
    // and the test reports it.
    std::string EndMessage() const {
        for (const std::string& shown : machine->Ui.Shown)
            if (shown.starts_with("end ")) return shown;
        return "";
    }
    // Works on the host's files behind the sandbox. The target is created first so that the link
    // leads to a real folder; the folder that is to hold the link must exist already.
    void Link(const std::string& link, const std::string& target) {
        fs::create_directories(machine->Machine().HostPath(target));
        fs::create_directory_symlink(machine->Machine().HostPath(target), machine->Machine().HostPath(link));
    }
};

TEST_F(EditedLogs, TheUninstallCommandRunsOnlyAProgramTheInstallationWroteInItsFolders) {
    // Planted in the application folder after the installation, so it lies in the right place but
    // the log does not name it. Its refusal shows that the folder alone is not enough.
    const std::string planted = std::string(engine_test::AppFolder) + "\\planted.exe";
    const std::string victim = "C:\\Users\\Public\\Documents\\victim.txt";
    // The cases are a bare program name, a full path to a system program, a file that was added to
    // the application folder, and tally.exe without quotes. The last one was installed, yet its
    // path has a blank, and without quotes it is not taken for that file; the same program in
    // quotes runs further down.
    struct Case {
        std::string Command;
        const char* Why;
    } cases[] = {
        {"cmd.exe /c del " + victim, "not named by a full path"},
        {"C:\\Windows\\System32\\cmd.exe /c del " + victim, "not a file this installation wrote"},
        {"\"" + planted + "\" /x", "not a file this installation wrote"},
        {"C:\\Program Files\\Tallyman\\tally.exe /c del", "not a file this installation wrote"},
    };
    for (const Case& c : cases) {
        SetUp();
        machine->Machine().Write(victim, "keep me");
        machine->Machine().Write(planted, "MZ");
        Strings edited = log;
        edited[CommandLine] = c.Command;
        WriteLog(edited);
        EXPECT_EQ(machine->Uninstall({LogPath}), uninstall::exitcode::SomethingStayed) << c.Command;
        EXPECT_EQ(machine->Runner.Commands, Strings{}) << c.Command;
        // The end message must repeat the command and give the reason, so the user learns what was
        // not run and why.
        EXPECT_NE(EndMessage().find("the uninstall command " + c.Command + " (refused: its program is " + c.Why),
                  std::string::npos)
            << EndMessage();
    }
    // The program the installation wrote, quoted as the setup writes a path
    // with a blank, still runs.
    SetUp();
    // The counterpart to the refusals: without it the test would also pass if no command were ever
    // run. The runner must get the command unchanged, with its quotes and its argument.
    Strings edited = log;
    const std::string program = std::string(engine_test::AppFolder) + "\\tally.exe";
    edited[CommandLine] = "\"" + program + "\" /remove";
    WriteLog(edited);
    EXPECT_EQ(machine->Uninstall({LogPath, "/S"}), uninstall::exitcode::Removed);
    EXPECT_EQ(machine->Runner.Commands, Strings{"\"" + program + "\" /remove"});
}

TEST_F(EditedLogs, NoShellOrSystemFolderBecomesAnInstallFolder) {
    struct Case {
        const char* Folder;
        std::string Victim;
    } cases[] = {
        {"C:\\Users\\User\\Documents", DocumentVictim},
        {"C:\\Program Files", "C:\\Program Files\\Other\\victim.exe"},
        {"C:\\Users", "C:\\Users\\User\\Documents\\victim.txt"},
        {"C:\\Users\\User\\Desktop", "C:\\Users\\User\\Desktop\\victim.txt"},
        {"C:\\Users\\User\\AppData\\Roaming", "C:\\Users\\User\\AppData\\Roaming\\victim.ini"},
        {"C:\\Windows\\System32\\drivers", "C:\\Windows\\System32\\drivers\\etc\\hosts"},
        {"C:\\Windows\\System32\\drivers\\etc", "C:\\Windows\\System32\\drivers\\etc\\hosts"},
    };
    // Each victim lies below the folder that the edited log claims. By its path alone it would
    // count as the product's file, so the folder itself has to be refused.
    for (const Case& c : cases) {
        SetUp();
        machine->Machine().Write(c.Victim, "keep me");
        Strings edited = WithFiles({c.Victim});
        // Replaces the lines that are equal to the application folder and leaves longer paths
        // below it alone. The victim's line, added just before, is not touched, as no victim is
        // that folder.
        std::replace(edited.begin(), edited.end(), std::string(engine_test::AppFolder), std::string(c.Folder));
        WriteLog(edited);
        EXPECT_EQ(machine->Uninstall({LogPath, "/S"}), uninstall::exitcode::SomethingStayed) << c.Folder;
        // The content is compared and not just the existence, so a victim that was deleted or
        // overwritten fails here alike.
        EXPECT_EQ(machine->Machine().Read(c.Victim), "keep me") << c.Folder;
    }
}

TEST_F(EditedLogs, NoLinkLeadsARemovalOutOfTheProductsFolders) {
    machine->Machine().Write(DocumentVictim, "keep me");
    const std::string app = engine_test::AppFolder;
    // A link inside the application folder, and an install folder that is
    // itself a link to the documents.
    Link(app + "\\Docs", Documents);
    // This link is to become an install folder of its own through the header lines added below.
    // The one before it sits inside a folder that the product really owns.
    Link("C:\\Program Files\\Linked", Documents);
    // Both lines reach the same document, one through each link, so a single look at that file at
    // the end covers both ways out.
    Strings edited = WithFiles({app + "\\Docs\\victim.txt", "C:\\Program Files\\Linked\\victim.txt"});
    ASSERT_EQ(edited[CommandLine + 1], "3");  // the count of install folders
    // The count and the entries have to change together: with 4 in the count line, the header
    // needs a fourth entry of three lines. It goes to index 21, in front of the three that the
    // setup wrote.
    edited[CommandLine + 1] = "4";
    edited.insert(edited.begin() + CommandLine + 2, {"%LINKED%", "Linked", "C:\\Program Files\\Linked"});
    WriteLog(edited);
    EXPECT_EQ(machine->Uninstall({LogPath}), uninstall::exitcode::SomethingStayed);
    EXPECT_EQ(machine->Machine().Read(DocumentVictim), "keep me");
    // The path as written starts with the application folder, so the refusal must come from where
    // the link leads; the message has to say so.
    EXPECT_NE(EndMessage().find(app + "\\Docs\\victim.txt (reached through a link that leads outside"),
              std::string::npos)
        << EndMessage();
    EXPECT_FALSE(machine->Machine().Exists(app + "\\tally.exe")) << "the product itself goes";
}

TEST_F(EditedLogs, ALineCutShortAtTheEndOfTheLogIsNotUsed) {
    const std::string config = std::string(engine_test::AppFolder) + "\\config.ini";
    // The file belongs to the user, not to the log. It must exist here, since the cut line names
    // exactly this path and the test has to see that it survives.
    machine->Machine().Write(config, "the user's settings");
    // Keeps the lines in front of the first "%%%", so the files section has no end line either.
    Strings cut(log.begin(), std::find(log.begin(), log.end(), "%%%"));
    // The cut entry is a full path inside the application folder and names an existing file. The
    // missing line end is what shows that it is not the whole entry.
    WriteLog(cut, config);  // "...\config.ini.default" cut after "config.ini"
    EXPECT_EQ(machine->Uninstall({LogPath, "/S"}), uninstall::exitcode::SomethingStayed);
    EXPECT_EQ(machine->Machine().Read(config), "the user's settings");
    // The complete lines in front of the cut are still used, so the program itself goes.
    EXPECT_FALSE(machine->Machine().Exists(std::string(engine_test::AppFolder) + "\\tally.exe"));
}

TEST_F(EditedLogs, ACountedFileThatStaysIsStillCountedDown) {
    const std::string alone = "C:\\Windows\\System32\\brindle32.dll";
    const std::string shared = "C:\\Windows\\System32\\brindle33.dll";
    auto counters =
        machine->Host().Registry.Open(RootKey::LocalMachine, engine::SharedDllsKey, platform::KeyAccess::ReadWrite);
    ASSERT_TRUE(counters);
    // The two counts lead to different ends. 1 goes down to 0 and the counter is deleted, while 2
    // goes down to 1 and the counter remains for the other product.
    for (const auto& [path, count] : {std::pair{alone, 1u}, std::pair{shared, 2u}}) {
        machine->Machine().Write(path, "MZ");
        ASSERT_TRUE((*counters)->SetDword(path, count));
    }
    // Lets go of the key before the uninstaller opens it to count down.
    counters->reset();
    WriteLog(WithFiles({alone, shared}));
    EXPECT_EQ(machine->Uninstall({LogPath}), uninstall::exitcode::SomethingStayed);
    auto after =
        machine->Host().Registry.Open(RootKey::LocalMachine, engine::SharedDllsKey, platform::KeyAccess::Query);
    ASSERT_TRUE(after);
    EXPECT_FALSE(platform::QueryDword(**after, alone)) << "no product counts it any more";
    EXPECT_EQ(platform::QueryDword(**after, shared), 1u);
    EXPECT_TRUE(machine->Machine().Exists(alone));
    EXPECT_TRUE(machine->Machine().Exists(shared));
    // Nobody counts this DLL any longer, but it lies outside the product's folders, so it stays
    // and is listed. The shared one is still counted by another product, which is no refusal, and
    // so it is not mentioned.
    EXPECT_NE(EndMessage().find(alone + " (outside the product's folders)"), std::string::npos) << EndMessage();
    EXPECT_EQ(EndMessage().find(shared), std::string::npos) << EndMessage();
}

}  // namespace
}  // namespace uninstall_test

namespace uninstall_test {
namespace {

// A second uninstallation started while the first runs (here: while the
// publisher's command runs) changes nothing: the shared counters are
// counted down once, so a DLL another product still counts stays.
TEST(TwoUninstallations, TheSecondOfOneLogAtATimeChangesNothing) {
    UninstallMachine machine;
    package::writer::PackageDraft draft = FullProduct();
    // Gives the product a command to run at its removal. The test needs that moment to start the
    // second uninstallation while the first is under way.
    draft.Finish.UninstallRunIndex = engine_test::file::Data;
    ASSERT_TRUE(machine.Install(draft));
    const std::string library = std::string(engine_test::CommonFolder) + "\\brindle.dll";
    auto counters =
        machine.Host().Registry.Open(RootKey::LocalMachine, engine::SharedDllsKey, platform::KeyAccess::ReadWrite);
    ASSERT_TRUE(counters);
    ASSERT_EQ(platform::QueryDword(**counters, library), 1u);
    // With the counter at 2, one count down leaves 1 and the DLL stays. A second one would reach 0
    // and take a file that another product still needs.
    ASSERT_TRUE((*counters)->SetDword(library, 2));  // another product counts it too
    counters->reset();
    int second = -1;
    ScriptedUi secondUi;
    // Runs inside the call of Uninstall below, on the same machine and the same log. The second
    // run has its own runner and its own messages, so the two cannot be mixed up; the captured
    // locals are still alive then.
    machine.Runner.WhileRunning = [&] {
        RecordingRunner runner;
        second = uninstall::RunUninstaller({LogPath}, machine.Host(), runner, secondUi);
    };
    EXPECT_EQ(machine.Uninstall({LogPath, "/S"}), uninstall::exitcode::Removed);
    EXPECT_EQ(second, uninstall::exitcode::SomethingStayed);
    // The second run shows one message, the refusal, and neither asks nor reports progress.
    ASSERT_EQ(secondUi.Shown.size(), 1u);
    EXPECT_NE(secondUi.Shown[0].find("another uninstallation of the product is running"), std::string::npos)
        << secondUi.Shown[0];
    auto after = machine.Host().Registry.Open(RootKey::LocalMachine, engine::SharedDllsKey, platform::KeyAccess::Query);
    ASSERT_TRUE(after);
    EXPECT_EQ(platform::QueryDword(**after, library), 1u);
    EXPECT_TRUE(machine.Machine().Exists(library));
    EXPECT_FALSE(machine.Machine().Exists(LogPath));
    EXPECT_FALSE(machine.Machine().Exists(engine_test::AppFolder)) << "the folder went with the log";
}

}  // namespace
}  // namespace uninstall_test

namespace uninstall_test {
namespace {

// Keys and values of others that an edited registry section names: the
// installation's registration holds the digest of the section it wrote, so
// an edited section is not acted on; an installation from before the digest
// still removes no value outside Software\Maker or in the keys Windows and
// others rely on.
TEST(EditedRegistrySection, NoKeyOrValueOfAnotherIsRemoved) {
    using platform::RootKey;
    // The value decides what is forged: a name stands for that one value, "*" for the whole key
    // with all that is in it.
    const struct Victim {
        RootKey Root;
        const char* Key;
        const char* Value;  // "*": the whole key
    } victims[] = {
        {RootKey::CurrentUser, "Software\\OtherVendor\\App", "*"},
        {RootKey::LocalMachine, "Software\\OtherVendor2", "*"},
        {RootKey::CurrentUser, "Software\\OtherVendor3\\Settings", "Colour"},
        {RootKey::CurrentUser, "Environment", "Path"},
        {RootKey::CurrentUser, "Software\\Microsoft\\Windows\\CurrentVersion\\Run", "OtherTool"},
    };
    // Both passes use the same forged lines. They differ in whether the registration still holds
    // the digest, which decides if the section is refused as a whole or judged line by line.
    for (bool recorded : {true, false}) {
        UninstallMachine machine;
        ASSERT_TRUE(machine.Install(FullProduct()));
        std::vector<std::string> forged;
        for (const Victim& v : victims) {
            auto key = machine.Host().Registry.Create(v.Root, v.Key);
            ASSERT_TRUE(key);
            // For a whole key there is no value name to use, so a value called "Kept" is put in;
            // the check after the uninstallation reads the same name back.
            ASSERT_TRUE((*key)->SetString(std::string(v.Value) == "*" ? "Kept" : v.Value, "keep me"));
            // The forged line has the form of a log entry: root, key, a tab, then the value. The
            // third victim gives Software\OtherVendor3\Settings, a tab and Colour behind the name
            // of its root.
            forged.push_back(std::string(platform::RootKeyName(v.Root)) + "\\" + v.Key + "\t" + v.Value);
        }
        if (!recorded) {
            auto entry = machine.Host().Registry.Open(RootKey::LocalMachine,
                                                      std::string(engine::UninstallListKey) + "\\Tallyman",
                                                      platform::KeyAccess::ReadWrite);
            ASSERT_TRUE(entry && (*entry)->DeleteValue(engine::RegistryDigestValue));
        }
        Strings log = engine_test::TextLines(*machine.Machine().Read(LogPath));
        // The inner search finds the end of the files section, the outer one goes on behind it to
        // the end of the registry section. The forged lines go in front of that line, among the
        // product's own.
        auto registryEnd = std::find(std::find(log.begin(), log.end(), "%%%") + 1, log.end(), "%%%");
        log.insert(registryEnd, forged.begin(), forged.end());
        std::string text;
        for (const std::string& line : log) text += line + "\r\n";
        machine.Machine().Write(LogPath, text);
        EXPECT_EQ(machine.Uninstall({LogPath}), uninstall::exitcode::SomethingStayed);
        for (const Victim& v : victims) {
            // This leaves out the first three victims, so the pass without a digest checks the
            // values in Environment and in the Run key.
            if (!recorded && std::string(v.Key).starts_with("Software\\OtherVendor"))
                continue;  // without the record, below Software\Maker another's cannot be told from the product's
            auto key = machine.Host().Registry.Open(v.Root, v.Key, platform::KeyAccess::Query);
            ASSERT_TRUE(key) << v.Key << (recorded ? "" : " (no record)");
            EXPECT_EQ(platform::QueryText(**key, std::string(v.Value) == "*" ? "Kept" : v.Value, 64), "keep me")
                << v.Key;
        }
        // With the record, an edited section is not acted on at all (the
        // product's own values stay, and the end says why); without it the
        // product's values below Software\Brindle go.
        bool productKeyStays = static_cast<bool>(machine.Host().Registry.Open(
            RootKey::CurrentUser, "Software\\Brindle\\Tallyman", platform::KeyAccess::Query));
        // The product's own key shows which way was taken. It stays when the digest is there, as
        // the whole section is left alone, and goes when it is not, which proves that the section
        // was worked on.
        EXPECT_EQ(productKeyStays, recorded);
        bool toldChanged = false;
        for (const std::string& shown : machine.Ui.Shown)
            toldChanged =
                toldChanged || shown.find("registry section was changed after the installation") != std::string::npos;
        EXPECT_EQ(toldChanged, recorded);
    }
}

}  // namespace
}  // namespace uninstall_test
