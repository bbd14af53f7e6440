#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "base/ansi.h"
#include "base/errors.h"
#include "engine/driver.h"
#include "engine/log/install_log.h"
#include "engine/core/messages.h"
#include "engine/core/path_text.h"
#include "package/entries.h"
#include "package/writer/bytes.h"
#include "package/writer/writer.h"
#include "platform/faults/faulty_host.h"
#include "tests/support/sandbox/product_draft.h"
#include "tests/support/sandbox/sandbox_machine.h"

namespace engine_test {
namespace {

using engine::InstallationResult;
using package::FileEntry;
using package::NoFile;
using package::ShortcutEntry;

const std::string Title = "Brindle Works Tallyman 2.0";
const std::string Program = std::string(AppFolder) + "\\tally.exe";
// Where this file is installed, the expected logs also list a manual.gid in the same folder,
// directly after it.
const std::string Manual = std::string(AppFolder) + "\\Help\\manual.HLP";
const std::string Data = std::string(AppFolder) + "\\Data\\data.bin";
const std::string Library = std::string(CommonFolder) + "\\brindle.dll";

// The later parts of the installation, recording what they are asked to do.
class RecordingStages : public engine::SharedDllCounter,
                        public engine::ShortcutCreator,
                        public engine::RegistryWriter,
                        public engine::FileTypeRegistrar,
                        public engine::ComRegistrar {
public:
    // The same object fills all five roles, so Calls keeps one common order over the stages. The
    // parts are plain pointers to it, so it has to outlive the installation.
    engine::StageParts All() { return {this, this, this, this, this}; }

    std::vector<std::string> Calls;
    // These switches are set before the run. A failing shortcut or internet shortcut throws before
    // it is recorded, so it leaves no line in Calls; a failing registry stage throws after its
    // first log line.
    bool FailShortcuts = false;
    bool FailRegistry = false;
    bool FailInternetShortcuts = false;

    void Open(engine::Installation&) override { Calls.push_back("open SharedDLLs"); }
    void Count(engine::Installation&, const engine::FileRecord& record, const engine::SharedCountFacts&) override {
        Calls.push_back("count " + record.Path);
    }
    void Close() override { Calls.push_back("close SharedDLLs"); }
    engine::SharedRelease Release(engine::Installation&, const std::string& path) override {
        Calls.push_back("release " + path);
        // The answer decides the fate of a left-over file: StillUsed keeps it on the disk,
        // NotCounted lets it be deleted. The path must be in the set exactly as the installation
        // passes it.
        return StillUsed.contains(path) ? engine::SharedRelease::StillUsed : engine::SharedRelease::NotCounted;
    }
    std::set<std::string> StillUsed;  // left-overs another installation still counts
    std::string CreateShortcut(engine::Installation&, const engine::ShortcutRecord& shortcut) override {
        if (FailShortcuts) throw base::Exception("The shortcut " + shortcut.LinkPath + " cannot be saved.");
        Calls.push_back("shortcut " + shortcut.LinkPath);
        return shortcut.LinkPath;
    }
    void CreateInternetShortcut(engine::Installation&, const engine::UrlRecord& url) override {
        if (FailInternetShortcuts) throw base::Exception("no " + url.Path);
        Calls.push_back("url " + url.Path);
    }
    void WriteRegistry(engine::Installation& installation, engine::ProgressRow& row) override {
        // Zeta is added before alpha, but the finished log lists alpha first. The registry lines
        // are therefore sorted when written, and without regard to case, since a comparison by
        // bytes would put the capital Z first.
        installation.State.RegistryLog->Add("HKEY_CURRENT_USER\\Software\\Zeta\tPath");
        // Throwing between the two additions leaves a half-gathered section: the Zeta line is
        // there and the alpha line is not.
        if (FailRegistry) throw base::Exception("The registry block is damaged.");
        installation.State.RegistryLog->Add("HKEY_CURRENT_USER\\Software\\alpha\t*");
        row.SetPosition(static_cast<int64_t>(installation.In.RegistryData.size()));
    }
    void RegisterInstallation(engine::Installation& installation) override {
        // This line goes into the same registry section as those of WriteRegistry. It is expected
        // there even when WriteRegistry failed, and also in a run whose log has none of
        // WriteRegistry's lines.
        installation.State.RegistryLog->Add("HKEY_LOCAL_MACHINE\\Software\\Halcyra\\Quorvex\tTallyman");
    }
    // The tests for a failing log write expect this to be the last call of the run, after the
    // other stages have had their turn.
    void WithdrawRegistration(engine::Installation&) override { Calls.push_back("withdraw registration"); }
    void RegisterFileTypes(engine::Installation& installation, engine::ProgressRow& row) override {
        // File types are written to the log directly, unlike the registry lines, which are
        // gathered in RegistryLog first.
        installation.Log->WriteLine(".tly");
        row.SetPosition(1);
    }
    void RegisterTypeLibrary(engine::Installation&, const std::string& path) override {
        Calls.push_back("type library " + path);
    }
    bool RegisterComServer(engine::Installation&, const std::string& path) override {
        Calls.push_back("server " + path);
        // The product's own library reports failure and other servers report success. A standard
        // run thus records a "server" call for brindle.dll but has no line for it in the log's
        // last section.
        return !path.ends_with("brindle.dll");
    }
};

class Driver : public ::testing::Test {
protected:
    SandboxMachine machine;
    InstallRun run;

    void InstallDraft(const package::writer::PackageDraft& draft, const engine::StageParts& later = {}) {
        run.Package = Prepare(machine, machine.WritePackage(draft));
        Install(machine, run, later);
    }
    // The log from its files section on.
    std::vector<std::string> LogAfterComponents() {
        std::vector<std::string> lines = Log();
        size_t components = 20 + 1 + 3 * run.Package->SpecialFolders.Count();
        size_t start = components + 1 + 2 * run.Package->Components.size();
        return start <= lines.size()
                   ? std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(start), lines.end())
                   : lines;
    }
    engine::Messages Messages() { return engine::Messages(run.Package->Header.Texts); }
    std::vector<std::string> Log() { return TextLines(machine.Read(run.State.LogPath).value_or("")); }
};

TEST_F(Driver, WritesTheLogOfTheSectionsItOwnsLineByLine) {
    InstallDraft(ProductDraft());
    ASSERT_EQ(run.Result, InstallationResult::Done) << (run.Ui.Shown.empty() ? "" : run.Ui.Shown[0].Text);
    EXPECT_EQ(run.State.LogPath, std::string(AppFolder) + "\\Vantle.log");
    EXPECT_EQ(Log(), ExpectedProductLog());
}

TEST_F(Driver, APackageWithoutAnApplicationFolderLogsIntoTheWindowsFolder) {
    auto draft = ProductDraft();
    draft.Fields.AppFolder = "";
    InstallDraft(draft);
    EXPECT_EQ(run.State.LogPath, "C:\\Windows\\Vantle.log");
    EXPECT_TRUE(machine.Exists("C:\\Windows\\Vantle.log"));
}

TEST_F(Driver, TakesTheFirstFreeLogName) {
    // The first candidate has no number and the second is numbered 2, so two taken names lead to
    // Vantle3.log.
    machine.Write(std::string(AppFolder) + "\\Vantle.log", "someone else's");
    machine.Write(std::string(AppFolder) + "\\Vantle2.log", "someone else's");
    InstallDraft(ProductDraft());
    EXPECT_EQ(run.State.LogPath, std::string(AppFolder) + "\\Vantle3.log");
    EXPECT_EQ(machine.Read(std::string(AppFolder) + "\\Vantle.log"), "someone else's");
}

// The line break right after the first line matters: an old log is recognised by its complete
// first line, as the test with " but not" appended shows.
const std::string AnOldLog = std::string(engine::FirstLogLine) + "\r\nthe rest of an old log\r\n";

TEST_F(Driver, ReusesAPreviousLogInTheApplicationFolderAndRemovesOneElsewhere) {
    // Neither the number 7 nor the capitals are what a free-name search would give on this
    // machine, so keeping this path proves that the old log was reused.
    const std::string same = std::string(AppFolder) + "\\VANTLE7.LOG";
    machine.Write(same, AnOldLog);
    run.State.LogPath = same;
    InstallDraft(ProductDraft());
    EXPECT_EQ(run.State.LogPath, same);
    EXPECT_EQ(Log()[0], "; Cobblestow Installation Log");

    SandboxMachine other;
    InstallRun second;
    other.Write("C:\\Old Place\\Vantle.log", AnOldLog);
    second.State.LogPath = "C:\\Old Place\\Vantle.log";
    second.Package = Prepare(other, other.WritePackage(ProductDraft()));
    Install(other, second);
    EXPECT_EQ(second.State.LogPath, std::string(AppFolder) + "\\Vantle.log");
    // The folder held nothing but the old log, and it goes together with it.
    EXPECT_FALSE(other.Exists("C:\\Old Place"));
}

// The registry names the previous log, and the log lies where others may
// write: a file there that does not begin like an install log is another
// program's, and stays as it is.
TEST_F(Driver, AFileThatIsNotAnInstallLogIsNeitherReusedNorDeletedAsTheOldLog) {
    const std::string inAppFolder = std::string(AppFolder) + "\\notes.txt";
    const std::string elsewhere = "C:\\Users\\me\\thesis.doc";
    for (const std::string& notALog : {inAppFolder, elsewhere}) {
        SCOPED_TRACE(notALog);
        SandboxMachine other;
        InstallRun second;
        // The second text starts with the right characters but its first line goes on. Comparing
        // just the beginning of the file would take it for a log and overwrite or delete it.
        for (const std::string& text : {std::string("my own text"), std::string(engine::FirstLogLine) + " but not"}) {
            other.Write(notALog, text);
            // This has to be set for each text, because the run before has replaced it with the
            // path of the log it wrote.
            second.State.LogPath = notALog;
            second.Package = Prepare(other, other.WritePackage(ProductDraft()));
            Install(other, second);
            EXPECT_EQ(other.Read(notALog), text);
            EXPECT_NE(second.State.LogPath, notALog);
            EXPECT_EQ(TextLines(other.Read(second.State.LogPath).value_or(""))[0], engine::FirstLogLine);
        }
    }
}

TEST_F(Driver, FilesGoInFileNumberOrderAfterTheUninstallerAndTheLaterDuplicateIsTheInstalledOne) {
    auto draft = ProductDraft();
    // Extras, now selected, brings file 1 again into another folder.
    auto& extras = *draft.Components[2].Folders;
    extras.Children.clear();
    AddChild(extras, Folder("%APPFOLDER%\\Docs", {FileEntry{0x00, file::Manual}, FileEntry{0x00, file::Program}}));
    draft.Components[2].Selected = true;
    InstallDraft(draft);
    std::vector<std::pair<uint16_t, std::string>> order;
    for (const auto& record : run.State.FileList) order.emplace_back(record.FileNumber, record.Path);
    const std::string docs = std::string(AppFolder) + "\\Docs\\";
    EXPECT_EQ(order, (std::vector<std::pair<uint16_t, std::string>>{{file::Uninstaller, "C:\\Windows\\UnVantle.exe"},
                                                                    {file::Program, Program},
                                                                    {file::Program, docs + "tally.exe"},
                                                                    {file::Manual, Manual},
                                                                    {file::Manual, docs + "manual.HLP"},
                                                                    {file::Data, Data},
                                                                    {file::Library, Library}}));
    EXPECT_EQ(run.Package->Files.InstalledPaths[file::Manual], docs + "manual.HLP");
    EXPECT_TRUE(machine.Exists(Manual));
    EXPECT_TRUE(machine.Exists(docs + "manual.HLP"));
    EXPECT_EQ(run.Package->Files.InstalledPaths[file::Sample], "");
}

TEST_F(Driver, TheUninstallShortcutComesLastAndNeedsTheMenuFolder) {
    InstallDraft(ProductDraft());
    ASSERT_EQ(run.State.ShortcutList.size(), 2u);
    const engine::ShortcutRecord& last = run.State.ShortcutList.back();
    EXPECT_EQ(last.Target, file::Uninstaller);
    // The link's file name comes from its target, UnVantle.exe, while the readable name with the
    // product's title is held separately in Name.
    EXPECT_EQ(last.LinkPath, std::string(MenuFolder) + "\\UnVantle.lnk");
    // The uninstaller is handed the log's path in quotes, since the application folder lies below
    // "Program Files" and the space would otherwise split the argument.
    EXPECT_EQ(last.Arguments, "\"" + run.State.LogPath + "\"");
    EXPECT_EQ(last.Name, "Uninstall " + Title);
    EXPECT_EQ(last.Description, "Removes " + Title + " from this computer");
    EXPECT_EQ(last.IconFile, package::NoFile);

    SandboxMachine other;
    InstallRun second;
    // Without the package's own shortcuts the list starts empty, so an empty list at the end shows
    // that no uninstall shortcut was added either.
    auto draft = ProductDraft();
    draft.Fields.AppMenu = "";
    draft.Components[0].Folders->Children.pop_back();  // its own shortcuts lived there
    second.Package = Prepare(other, other.WritePackage(draft));
    Install(other, second);
    EXPECT_TRUE(second.State.ShortcutList.empty());
}

TEST_F(Driver, AnsweringNoToAFilePromptSkipsTheRestOfTheStageButNotTheLaterStages) {
    auto draft = ProductDraft();
    InstallRun first;
    first.Package = Prepare(machine, machine.WritePackage(draft));
    machine.Write(Manual, "held");
    auto held = machine.Files().OpenForWriting(Manual, platform::Disposition::OpenExisting, platform::share::None);
    ASSERT_TRUE(held);
    // The held file is scheduled, not an error: make the folder of data.bin a file instead.
    machine.Write(std::string(AppFolder) + "\\Data", "a file where the folder goes");
    RecordingStages stages;
    run.Package = std::move(first.Package);
    run.Ui.Answers = {false};
    Install(machine, run, stages.All());

    EXPECT_EQ(run.Result, InstallationResult::Done);
    EXPECT_TRUE(run.State.ErrorsOccurred);
    ASSERT_EQ(run.Ui.Shown.size(), 1u);
    EXPECT_EQ(run.Ui.Shown[0].Text,
              Messages().ContinuePrompt(Title, Messages().UncreatableFolder(std::string(AppFolder) + "\\Data\\", "")));
    EXPECT_FALSE(machine.Exists(Library));
    EXPECT_EQ(LogAfterComponents(),
              (std::vector<std::string>{
                  "C:\\Windows\\UnVantle.exe", Program, Manual, std::string(AppFolder) + "\\Help\\manual.gid", "%%%",
                  "HKEY_LOCAL_MACHINE\\Software\\Halcyra\\Quorvex\tTallyman", "%%%", "%%%", "%%%"}));
    EXPECT_EQ(stages.Calls.back(), "close SharedDLLs");
    for (const std::string& call : stages.Calls) EXPECT_FALSE(call.starts_with("shortcut")) << call;
}
TEST_F(Driver, TheLaterStagesSlotInWithTheirRowsAndLogLines) {
    auto draft = ProductDraft();
    draft.RegistryData = std::string("\x01HKEY_CURRENT_USER\x01Software\0\xFF\xFF", 24);
    package::TFileType sheet;
    sheet.Register = true;
    sheet.Description = "Tally sheet";
    sheet.Extension = ".tly";
    draft.FileTypes = {sheet};
    RecordingStages stages;
    InstallDraft(draft, stages.All());
    ASSERT_EQ(run.Result, InstallationResult::Done);
    const std::string lnk = std::string(MenuFolder) + "\\tally.lnk";
    const std::string url = std::string(MenuFolder) + "\\Brindle on the web.url";
    const std::string uninstallLnk = std::string(MenuFolder) + "\\UnVantle.lnk";
    EXPECT_EQ(LogAfterComponents(),
              (std::vector<std::string>{
                  "C:\\Windows\\UnVantle.exe", Program, Manual, std::string(AppFolder) + "\\Help\\manual.gid", Data,
                  Library, lnk, uninstallLnk, url, "%%%", "HKEY_CURRENT_USER\\Software\\alpha\t*",
                  "HKEY_CURRENT_USER\\Software\\Zeta\tPath", "HKEY_LOCAL_MACHINE\\Software\\Halcyra\\Quorvex\tTallyman",
                  "%%%", ".tly", "%%%", "%%%"}));
    EXPECT_EQ(stages.Calls.front(), "open SharedDLLs");
    EXPECT_NE(std::find(stages.Calls.begin(), stages.Calls.end(), "server " + Library), stages.Calls.end());

    std::vector<engine::ScriptedAnswerer::Row> rows = run.Ui.Rows();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].Caption, "Installing " + Library);
    EXPECT_EQ(rows[0].Maximum, 25 + 9 + 200 * 1024 + 17);
    EXPECT_EQ(rows[0].Position, rows[0].Maximum + 18);  // the uninstaller is written but not in the sum
    EXPECT_EQ(rows[1].Maximum, 3);
    EXPECT_EQ(rows[1].Position, 3);
    EXPECT_EQ(rows[1].Caption, "Creating a shortcut to C:\\Windows\\UnVantle.exe");
    EXPECT_EQ(rows[2].Caption, "Writing registry entries");
    EXPECT_EQ(rows[2].Maximum, 24);
    EXPECT_EQ(rows[3].Caption, "Registering file types");
    EXPECT_EQ(run.Ui.VisibleRows(), 0u);
}

TEST_F(Driver, OnlyTypeLibrariesAndServersThatReportSuccessAreLogged) {
    auto draft = ProductDraft();
    draft.Files.insert(draft.Files.end() - 1, {"types.TLB", "type library", "", PackageDate, {}});
    draft.Files.insert(draft.Files.end() - 1, {"server.ocx", "server", "", PackageDate, {}});
    AddChild(*draft.Components[1].Folders, Folder("%SYSTEM%", {FileEntry{0x04, 5}, FileEntry{0x04, 6}}));
    RecordingStages stages;
    InstallDraft(draft, stages.All());
    std::vector<std::string> log = Log();
    std::vector<std::string> tail(log.end() - 3, log.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"C:\\Windows\\System32\\types.TLB", "C:\\Windows\\System32\\server.ocx",
                                              "%%%"}));
    EXPECT_EQ(run.State.RegistrationList.size(), 3u);
}

TEST_F(Driver, AShortcutThatFailsAsksWhetherToGoOnAndNoAbortsTheInstallation) {
    for (bool goOn : {true, false}) {
        SCOPED_TRACE(goOn ? "yes" : "no");
        SandboxMachine fresh;
        InstallRun attempt;
        RecordingStages stages;
        stages.FailShortcuts = true;
        attempt.Ui.Answers = {goOn};
        attempt.Package = Prepare(fresh, fresh.WritePackage(ProductDraft()));
        Install(fresh, attempt, stages.All());
        ASSERT_EQ(attempt.Ui.Shown.size(), 1u);
        EXPECT_EQ(attempt.Ui.Shown[0].Text, engine::Messages(attempt.Package->Header.Texts)
                                                .ContinuePrompt(Title, "The shortcut " + std::string(MenuFolder) +
                                                                           "\\tally.lnk cannot be saved."));
        EXPECT_EQ(attempt.Result, goOn ? InstallationResult::Done : InstallationResult::Aborted);
        std::vector<std::string> log = TextLines(*fresh.Read(attempt.State.LogPath));
        // Every stage entered ended its section: A alone after a No, all four after a Yes.
        EXPECT_EQ(std::count(log.begin(), log.end(), "%%%"), goOn ? 4 : 1);
        EXPECT_EQ(log.back(), "%%%");
    }
}

TEST_F(Driver, AFailingInternetShortcutIsPassedOverAndStillLogged) {
    RecordingStages stages;
    stages.FailInternetShortcuts = true;
    InstallDraft(ProductDraft(), stages.All());
    EXPECT_TRUE(run.Ui.Shown.empty());
    std::vector<std::string> log = Log();
    EXPECT_NE(std::find(log.begin(), log.end(), std::string(MenuFolder) + "\\Brindle on the web.url"), log.end());
}

TEST_F(Driver, AnApplicationFolderThatCannotBeCreatedEndsBeforeAnyLogWithTheFinalMessage) {
    machine.Write("C:\\Program Files\\Tallyman", "a file in the way");
    InstallDraft(ProductDraft());
    EXPECT_EQ(run.Result, InstallationResult::Aborted);
    ASSERT_EQ(run.Ui.Shown.size(), 1u);
    EXPECT_FALSE(run.Ui.Shown[0].IsPrompt);
    EXPECT_EQ(run.Ui.Shown[0].Title, WindowCaption);
    EXPECT_EQ(run.Ui.Shown[0].Text, Messages().FinalError(Title, Messages().UncreatableFolder(AppFolder, "")));
    EXPECT_FALSE(machine.Exists("C:\\Windows\\UnVantle.exe"));
    EXPECT_FALSE(run.State.LogWritten);
}

TEST_F(Driver, RemovesTheFilesOfThePreviousInstallationThatThisOneDidNotWrite) {
    const std::string gone = std::string(AppFolder) + "\\Old\\gone.dll";
    const std::string last = "C:\\Zebra\\after every new path.txt";  // in the previous release's folder
    machine.Write(gone, "x");
    machine.Write(last, "x");
    machine.Write(Program, "release 1");
    run.State.PreviousInstallFolders = {"C:\\Zebra"};
    run.State.OldFiles.emplace();
    for (const std::string& path : {gone, last, Program, std::string("C:\\NOT THERE.TXT")})
        run.State.OldFiles->Add(path);
    for (const std::string& path : {Manual}) run.State.OldFiles->Add(engine::ChangeExtension(path, ".HLP"));
    InstallDraft(ProductDraft());
    EXPECT_FALSE(machine.Exists(std::string(AppFolder) + "\\Old"));
    EXPECT_FALSE(machine.Exists(last));
    EXPECT_TRUE(machine.Exists("C:\\Zebra"));  // the owned folder itself stays
    EXPECT_TRUE(machine.Exists(Program));
    EXPECT_TRUE(machine.Exists(Manual));
    std::vector<std::string> left(run.State.OldFiles->begin(), run.State.OldFiles->end());
    EXPECT_EQ(left, (std::vector<std::string>{gone, last}));
    std::vector<engine::ScriptedAnswerer::Row> rows = run.Ui.Rows();
    EXPECT_EQ(rows.back().Caption, "Removing files that are no longer needed");
    EXPECT_EQ(rows.back().Maximum, 2);
}
// The previous log is outside input: an edited one must not make the update
// remove anything outside the product's folders. Such left-overs stay, and
// their lines go on into the new log as they were.
TEST_F(Driver, LeftOversOutsideTheProductsFoldersAreKeptAndCarriedIntoTheNewLog) {
    const std::string owned = std::string(AppFolder) + "\\Old\\gone.dll";
    const std::string climbing = std::string(AppFolder) + "\\..\\..\\Windows\\System32\\climb.dll";
    const std::string sibling = "C:\\Program Files\\Tallyman2\\other.dll";
    const std::string documents = "C:\\Users\\me\\Documents\\thesis.doc";
    const std::string system = "C:\\Windows\\System32\\victim.dll";
    const std::string stream = std::string(AppFolder) + "\\data.bin:hidden";
    for (const std::string& path : {owned, sibling, documents, system, std::string("C:\\Windows\\System32\\climb.dll")})
        machine.Write(path, "x");
    run.State.OldFiles.emplace();
    for (const std::string& path : {owned, climbing, sibling, documents, system, stream}) run.State.OldFiles->Add(path);
    InstallDraft(ProductDraft());

    ASSERT_EQ(run.Result, InstallationResult::Done);
    EXPECT_FALSE(machine.Exists(owned));
    EXPECT_FALSE(machine.Exists(std::string(AppFolder) + "\\Old"));
    for (const std::string& path : {sibling, documents, system, std::string("C:\\Windows\\System32\\climb.dll")})
        EXPECT_EQ(machine.Read(path), "x") << path;
    std::vector<std::string> log = LogAfterComponents();
    auto filesEnd = std::find(log.begin(), log.end(), "%%%");
    std::vector<std::string> carried(filesEnd - 5, filesEnd);
    std::vector<std::string> expected{climbing, stream, sibling, documents, system};
    std::sort(expected.begin(), expected.end(), base::AnsiLessText());
    EXPECT_EQ(carried, expected);
    EXPECT_EQ(std::count(log.begin(), log.end(), owned), 0);
}

// Emptied folders go only while they lie below a folder the product owns:
// the owned folder itself and what holds it stay.
TEST_F(Driver, RemovingALeftOverRemovesEmptiedFoldersOnlyBelowTheOwnedFolder) {
    const std::string tool = "C:\\Old Place\\Tallyman\\Bin\\tool.exe";
    machine.Write(tool, "x");
    run.State.PreviousInstallFolders = {"C:\\Old Place\\Tallyman"};
    run.State.OldFiles.emplace();
    run.State.OldFiles->Add(tool);
    InstallDraft(ProductDraft());
    EXPECT_FALSE(machine.Exists(tool));
    EXPECT_FALSE(machine.Exists("C:\\Old Place\\Tallyman\\Bin"));
    EXPECT_TRUE(machine.Exists("C:\\Old Place\\Tallyman"));
}

TEST_F(Driver, ALeftOverThatAnotherInstallationStillCountsStays) {
    const std::string counted = std::string(CommonFolder) + "\\old shared.dll";
    const std::string alone = std::string(CommonFolder) + "\\old alone.dll";
    machine.Write(counted, "x");
    machine.Write(alone, "x");
    run.State.OldFiles.emplace();
    run.State.OldFiles->Add(counted);
    run.State.OldFiles->Add(alone);
    RecordingStages stages;
    stages.StillUsed = {counted};
    InstallDraft(ProductDraft(), stages.All());
    EXPECT_TRUE(machine.Exists(counted));
    EXPECT_FALSE(machine.Exists(alone));
    // The search for the closing call starts at the release, so a close that came earlier would
    // not satisfy it. The counts have to stay open until the left-overs have been dealt with.
    auto release = std::find(stages.Calls.begin(), stages.Calls.end(), "release " + counted);
    ASSERT_NE(release, stages.Calls.end());
    EXPECT_NE(std::find(release, stages.Calls.end(), "close SharedDLLs"), stages.Calls.end());
}

// A shortcut whose target is not installed in this run is not made; an old
// one of that name is a left-over like its target.
TEST_F(Driver, AnOldShortcutWhoseTargetIsNotInstalledGoesWithItsTarget) {
    auto draft = ProductDraft();
    package::TComponentFolder& menu = *draft.Components[0].Folders->Children[1].second;
    std::vector<package::Entry> entries = package::DecodeEntries(menu.Entries, "%APPMENU%");
    entries.push_back(ShortcutEntry{file::Sample, "Sample", "", "", 0, NoFile});
    menu.Entries = package::writer::EncodeEntryBlock(entries, "%APPMENU%");
    const std::string sample = std::string(AppFolder) + "\\sample.txt";
    const std::string link = std::string(MenuFolder) + "\\Sample.lnk";
    machine.Write(sample, "release 1");
    machine.Write(link, "release 1");
    // If the shortcut counted as part of the new installation, the old link would be taken off
    // this list and stay behind, pointing at a deleted file.
    run.State.OldFiles.emplace();
    run.State.OldFiles->Add(sample);
    run.State.OldFiles->Add(link);
    RecordingStages stages;
    InstallDraft(draft, stages.All());
    ASSERT_EQ(run.Result, InstallationResult::Done);
    EXPECT_FALSE(machine.Exists(sample));
    EXPECT_FALSE(machine.Exists(link));
    std::vector<std::string> log = Log();
    EXPECT_EQ(std::count(log.begin(), log.end(), link), 0);
}

// The log is written out at every section's end: a write that fails is told
// by the stage that wrote the lines, and an answer Yes finishes the
// installation on the done page. The log that could not be written is
// dropped, and the registration that would point at it is withdrawn.
class LogWriteFailure : public Driver {
protected:
    // The log's writes come last: one at each of the four sections' ends.
    uint64_t WritesOfACleanRun() {
        SandboxMachine clean;
        platform::faults::FaultyHost counting(clean.Host());
        InstallRun cleanRun;
        cleanRun.Package = Prepare(clean, clean.WritePackage(ProductDraft()));
        RecordingStages stages;
        engine::InstallationInputs inputs = cleanRun.Package->Inputs(WindowCaption);
        engine::RunInstallation(counting.host(), inputs, cleanRun.State, cleanRun.Ui, stages.All());
        return counting.Plan().CallsOf(platform::faults::CallKind::Write);
    }

    RecordingStages stages;

    void RunFailingWrite(uint64_t n, bool answer) {
        platform::faults::FaultyHost faulty(machine.Host());
        faulty.Plan().FailNth(platform::faults::CallKind::Write, n);
        run.Package = Prepare(machine, machine.WritePackage(ProductDraft()));
        run.Ui.Answers = {answer};
        engine::InstallationInputs inputs = run.Package->Inputs(WindowCaption);
        run.Result = engine::RunInstallation(faulty.host(), inputs, run.State, run.Ui, stages.All());
        // Without this check a wrong count would let the run finish undisturbed and the test would
        // examine a success. An ASSERT leaves just this helper, so the caller's own checks still
        // run.
        ASSERT_TRUE(faulty.Plan().Hit());
    }

    // Fails the log's write `fromEnd` writes before the last, answers Yes,
    // and checks that the run was told once and finished.
    void ExpectToldAndFinished(uint64_t fromEnd) {
        uint64_t writes = WritesOfACleanRun();
        // The four log writes are the last ones. In a run of 12 writes, `fromEnd` 3 picks number
        // 9, the end of the files section, and 0 picks number 12, the end of the last section.
        // More than four writes also keeps the unsigned subtraction from wrapping round.
        ASSERT_GT(writes, 4u);
        RunFailingWrite(writes - fromEnd, true);
        EXPECT_EQ(run.Result, InstallationResult::Done);
        EXPECT_TRUE(run.State.ErrorsOccurred);
        ASSERT_EQ(run.Ui.Shown.size(), 1u);
        EXPECT_TRUE(run.Ui.Shown[0].IsPrompt);
        EXPECT_EQ(run.Ui.Shown[0].Text, Messages().ContinuePrompt(Title, Messages().UnwritableFile(run.State.LogPath)));
        // After one failed write the log is given up for good: the later sections ask no further
        // question, and no partial file stays behind.
        EXPECT_FALSE(run.State.LogWritten);
        EXPECT_FALSE(machine.Exists(run.State.LogPath));
        EXPECT_EQ(stages.Calls.back(), "withdraw registration");
        EXPECT_TRUE(machine.Exists(Program));
    }
};

TEST_F(LogWriteFailure, AtTheFilesSectionsEndIsToldThereAndTheInstallationFinishes) {
    ExpectToldAndFinished(3);
    // The later stages still ran.
    EXPECT_NE(std::find(stages.Calls.begin(), stages.Calls.end(), "server " + Library), stages.Calls.end());
}

TEST_F(LogWriteFailure, AtTheLastSectionsEndIsToldThereAndTheInstallationFinishes) { ExpectToldAndFinished(0); }

TEST_F(LogWriteFailure, AnsweringNoEndsOnTheAbortedPage) {
    // The failure hits the first of the four log writes. A No aborts the run, but the registration
    // is still withdrawn, since there is no log it could refer to.
    RunFailingWrite(WritesOfACleanRun() - 3, false);
    EXPECT_EQ(run.Result, InstallationResult::Aborted);
    EXPECT_FALSE(run.State.LogWritten);
    EXPECT_EQ(stages.Calls.back(), "withdraw registration");
}

TEST_F(Driver, AFailingRegistryStageKeepsItsLinesAndTheRegistrationAndAsksWhetherToGoOn) {
    for (bool goOn : {true, false}) {
        SCOPED_TRACE(goOn ? "yes" : "no");
        SandboxMachine fresh;
        InstallRun attempt;
        RecordingStages stages;
        stages.FailRegistry = true;
        attempt.Ui.Answers = {goOn};
        auto draft = ProductDraft();
        // The literal's terminating zero is the block's last byte.
        draft.RegistryData = std::string("\x01HKEY_CURRENT_USER\xFF", 20);  // NOLINT(bugprone-string-constructor)
        attempt.Package = Prepare(fresh, fresh.WritePackage(draft));
        Install(fresh, attempt, stages.All());
        ASSERT_EQ(attempt.Ui.Shown.size(), 1u);  // the prompt only: a No is the user's own
        EXPECT_TRUE(attempt.Ui.Shown[0].IsPrompt);
        EXPECT_NE(attempt.Ui.Shown[0].Text.find("The registry block is damaged."), std::string::npos);
        EXPECT_EQ(attempt.Result, goOn ? InstallationResult::Done : InstallationResult::Aborted);
        std::vector<std::string> log = TextLines(*fresh.Read(attempt.State.LogPath));
        EXPECT_EQ(std::count(log.begin(), log.end(), "%%%"), goOn ? 4 : 2);
        EXPECT_EQ(log.back(), "%%%");
        // The registry section keeps what was gathered before the failure and
        // the installation's registration, so the product stays removable.
        auto filesEnd = std::find(log.begin(), log.end(), "%%%");
        ASSERT_GE(log.end() - filesEnd, 4);
        EXPECT_EQ(std::vector<std::string>(filesEnd + 1, filesEnd + 4),
                  (std::vector<std::string>{"HKEY_CURRENT_USER\\Software\\Zeta\tPath",
                                            "HKEY_LOCAL_MACHINE\\Software\\Halcyra\\Quorvex\tTallyman", "%%%"}));
        EXPECT_TRUE(fresh.Exists(Program));  // the file stage was done before
    }
}

TEST_F(Driver, AStartUpFileThatCannotBeExtractedNamesItsPathAndLeavesNothing) {
    auto draft = ProductDraft();
    draft.Fields.ReadmeFile = "readme.txt";
    draft.ReadmeData = "read me";
    std::string path = machine.WritePackage(draft);
    const std::string temp = "C:\\Users\\User\\Temp\\readme.txt";
    platform::faults::FaultyHost faulty(machine.Host());
    faulty.Plan().FailPath(temp, platform::code::DiskFull);
    try {
        static struct : package::VolumePrompt {
            void AskForVolume(int32_t, const std::string&) override {}
        } never;
        engine::PreparePackage(faulty.host().Files, never, path, faulty.host());
        FAIL() << "the extraction did not fail";
    } catch (const base::Exception& e) {
        EXPECT_TRUE(
            std::string(e.what()).starts_with("An error occurred while trying to extract " + temp +
                                              " from the setup package:\rThere is not enough space on the disk."))
            << e.what();
    }
    EXPECT_FALSE(machine.Exists(temp));
}

// A start-up block of 20 bytes whose zlib header asks for a preset
// dictionary: the extraction ends with the decompression error at once.
TEST_F(Driver, AStartUpBlockThatAsksForAPresetDictionaryIsDamagedData) {
    auto draft = ProductDraft();
    draft.Fields.ReadmeFile = "readme.txt";
    draft.ReadmeData = "read me, read me!";
    std::string path = machine.WritePackage(draft);
    std::string image = *machine.Read(path);
    // Compressing the same text again yields the bytes to look for in the package. They must occur
    // exactly once, or the change below could hit some other place.
    std::string block = package::writer::CompressBlock(draft.ReadmeData, "the read-me");
    ASSERT_EQ(block.size(), 4u + 20u);
    size_t at = image.find(block);
    ASSERT_NE(at, std::string::npos);
    ASSERT_EQ(image.find(block, at + 1), std::string::npos);
    // The first four bytes of the block come before the zlib stream, so its header is at offsets 4
    // and 5. In 0xBB the bit 0x20 asks for a preset dictionary, and 0x78BB = 30907 = 31 * 997
    // passes the header's check. The stream is thus refused for the dictionary and not for a bad
    // header.
    image[at + 4] = '\x78';
    image[at + 5] = '\xBB';
    machine.Write(path, image);
    const std::string temp = "C:\\Users\\User\\Temp\\readme.txt";
    try {
        static struct : package::VolumePrompt {
            void AskForVolume(int32_t, const std::string&) override {}
        } never;
        engine::PreparePackage(machine.Files(), never, path, machine.Host());
        FAIL() << "the extraction did not fail";
    } catch (const base::Exception& e) {
        EXPECT_EQ(std::string(e.what()),
                  "An error occurred while trying to extract " + temp + " from the setup package:\rerror");
    }
}

}  // namespace
}  // namespace engine_test
