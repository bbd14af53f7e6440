// The fault loop over a real host: natively the sandbox, under Wine the
// Win32 layer. A small package is installed again and again into a fresh
// folder, with the 1st, 2nd, 3rd ... counted platform call failing, until a
// run meets no failure. A failure must reach the user (a message or a
// prompt, or the start-up error naming the package), or be one of the few
// written below that the installation may pass over without a word; it
// never ends in a silent abort.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "package/writer/writer.h"
#include "tests/support/fault_loop.h"
#include "tests/support/fresh_host.h"

namespace {

using package::FileEntry;
using platform::faults::CallKind;
using platform::faults::FailedCall;

constexpr int32_t PackageDate = 0x2E654A21;  // 5 March 2003, 09:17:02
constexpr const char* SessionManager = "System\\CurrentControlSet\\Control\\Session Manager";
constexpr const char* Pending = "PendingFileRenameOperations";
// The names a message may give instead of a path: the package's files.
constexpr const char* PackageFiles[] = {"readme.txt", "tally.exe", "manual.hlp", "UnVantle.exe"};

bool StartsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

using test_support::FaultRun;

bool IsTemporary(const std::string& path) { return path.find("\\vnt") != std::string::npos; }

// The temporary file (of an installed file, or of the install log) is still
// there, waiting for the restart the installation now asks for.
bool ScheduledForTheRestart(const FailedCall& failed, const FaultRun& run) {
    bool notFailed = std::none_of(run.State.FileResults.begin(), run.State.FileResults.end(),
                                  [&](const auto& r) { return r.Outcome == engine::FileOutcome::Failed; });
    return IsTemporary(failed.Path) && run.Machine.Files.FileExists(failed.Path) && notFailed &&
           (run.Inputs.Finish.FinishFlags & package::finish::RestartWindows);
}

// The failures that may pass without a message, each with its reason. Any
// other failure must be told.
struct SilentFailure {
    std::vector<CallKind> Kinds;
    std::function<bool(const FailedCall&, const FaultRun&)> Matches;
    const char* Reason;
};

const std::vector<SilentFailure>& SilentFailures() {
    static const std::vector<SilentFailure> list = {
        {{CallKind::SystemQuery},
         [](const FailedCall& f, const FaultRun&) { return f.Path == "Windows folder" || f.Path == "system folder"; },
         "Detecting the system folders never fails: a folder the system does not give takes its fallback "
         "(C:\\Windows, then its System folder), as every other detected folder does."},
        {{CallKind::SystemQuery},
         [](const FailedCall& f, const FaultRun&) { return f.Path == "temp folder"; },
         "Without the system's temporary folder the start-up files go to the program's own folder (else "
         "C:\\), from where they are removed again at the end."},
        {{CallKind::SystemQuery},
         [](const FailedCall& f, const FaultRun&) { return f.Path == "program path"; },
         "The program's own path only tells whether it runs from the bootstrap's private folder, where the "
         "start-up files would go: without it they go to the system's temporary folder, as for a program "
         "started on its own, and are removed from there at the end."},
        {{CallKind::RegistryOpen, CallKind::RegistryQuery},
         [](const FailedCall& f, const FaultRun&) {
             return StartsWith(f.Path, "HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion") ||
                    StartsWith(f.Path, "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer");
         },
         "The same detection reads the program files and shell folders from the registry: a key or value "
         "that cannot be read leaves that folder at its fallback; the user sees the folders before installing."},
        {{CallKind::GetAttributes},
         [](const FailedCall& f, const FaultRun& run) {
             // The folders it makes are those it writes its temporary files in.
             const std::vector<std::string>& folders = run.Setup.TemporaryFolders;
             return std::find(folders.begin(), folders.end(), f.Path) != folders.end();
         },
         "Making a folder first asks whether it is there; when that question fails the folder is created, "
         "and one that already exists counts as made."},
        {{CallKind::OpenRead, CallKind::Read},
         [](const FailedCall& f, const FaultRun& run) {
             return std::any_of(
                 run.Setup.Files.begin(), run.Setup.Files.end(),
                 [&](const test_support::InstalledFile& file) { return file.OldData && file.Path == f.Path; });
         },
         "Before a file is replaced, the copy that is there is read to see whether it is the package's own: "
         "a copy that cannot be read counts as a different one, and the package's file is written over it."},
        {{CallKind::SetDate},
         [](const FailedCall&, const FaultRun&) { return true; },
         "The date is stamped on complete, checked data through the handle that wrote them, before they "
         "are put in place (a new file is written in its place, a replacement beside the old one); a file "
         "whose date cannot be set keeps the time it was written, which only makes it look newer to a "
         "later update."},
        {{CallKind::Move},
         ScheduledForTheRestart,
         "A replacement the system refuses is handled as a file in use: the new data wait beside it under "
         "their temporary name and the replacement is scheduled for the restart, which the done page offers."},
    };
    return list;
}

std::unique_ptr<package::TComponentFolder> Folder(const std::string& name, const std::vector<package::Entry>& entries) {
    auto folder = std::make_unique<package::TComponentFolder>();
    folder->RawName = name;
    if (!entries.empty()) folder->Entries = package::writer::EncodeEntryBlock(entries, name);
    return folder;
}

// A read-me (a start-up file, file 0), tally.exe over an older copy, a help
// file in a subfolder, and the uninstaller; the application folder is `app`.
std::vector<std::string> Volumes(const std::string& app) {
    package::writer::PackageDraft d;
    d.Texts = package::writer::DefaultTexts();
    d.Fields.Publisher = "Brindle Works";
    d.Fields.ProductName = "Tallyman";
    d.Fields.ProductVersion = "2.0";
    d.Fields.ReleaseDate = "37685";
    d.Fields.AppFolder = app;
    d.Fields.ReadmeFile = "readme.txt";
    d.ReadmeData = "read me first";
    d.ReadmeFacts.Date = PackageDate;
    d.Files = {{"tally.exe", "MZ release 2", "", PackageDate, {}},
               {"manual.hlp", std::string(70 * 1024, 'h'), "", PackageDate, {}},
               {"uninst.exe", "MZ uninstaller", "", PackageDate, {}}};
    package::TComponent program;
    program.Name = "Program";
    program.Visible = true;
    program.Selected = true;
    auto appFolder = Folder("%APPFOLDER%", {FileEntry{0x00, 0}, FileEntry{0x00, 1}});
    auto help = Folder("Help", {FileEntry{0x00, 2}});
    std::string helpName = help->RawName;
    appFolder->Children.emplace_back(std::move(helpName), std::move(help));
    program.Folders->Children.emplace_back("%APPFOLDER%", std::move(appFolder));
    d.Components.push_back(std::move(program));
    return package::writer::WritePackage(d);
}

// Passed over without a word: a failure on the list.
bool OnTheList(const FaultRun& run) {
    return std::any_of(SilentFailures().begin(), SilentFailures().end(), [&](const SilentFailure& s) {
        bool kind = std::find(s.Kinds.begin(), s.Kinds.end(), run.Failed.Kind) != s.Kinds.end();
        return kind && s.Matches(run.Failed, run);
    });
}

class FreshMachine : public test_support::FaultMachine {
public:
    platform::Host& host() override { return fresh->host(); }
    std::unique_ptr<test_support::FreshHost> fresh = test_support::FreshHost::Create();
};

// Each run installs into a fresh folder, over an older tally.exe.
test_support::FaultSetup LayOut() {
    auto machine = std::make_unique<FreshMachine>();
    test_support::FreshHost& fresh = *machine->fresh;
    const std::string app = fresh.PathOf("App"), windows = fresh.PathOf("Windows");
    test_support::FaultSetup setup;
    setup.SetupPath = fresh.PathOf("setup.exe");
    fresh.WriteFile(setup.SetupPath, Volumes(app)[0]);
    fresh.MakeFolder(app);
    fresh.MakeFolder(windows);
    fresh.WriteFile(app + "\\tally.exe", "MZ release 1");
    setup.Files = {{app + "\\readme.txt", "read me first", std::nullopt},
                   {app + "\\tally.exe", "MZ release 2", "MZ release 1"},
                   {app + "\\Help\\manual.hlp", std::string(70 * 1024, 'h'), std::nullopt},
                   {windows + "\\UnVantle.exe", "MZ uninstaller", std::nullopt}};
    setup.LogPath = app + "\\Vantle.log";
    setup.TemporaryFolders = {app, app + "\\Help", windows};
    setup.BeforeInstalling = [windows](engine::PreparedPackage& prepared, engine::InstallationState&) {
        // The uninstaller stays in the scratch folder.
        prepared.SystemFolders.WindowsFolder = windows;
        prepared.SystemFolders.WininitPath = windows + "\\WININIT.INI";
    };
    setup.Machine = std::move(machine);
    return setup;
}

class FaultLoopOnHost : public ::testing::Test {};

TEST_F(FaultLoopOnHost, EveryFailingCallReachesTheUserOrIsOnTheList) {
    // The machine's own schedule of restart-time operations is put back afterwards.
    std::unique_ptr<test_support::FreshHost> keeper = test_support::FreshHost::Create();
    auto key = keeper->host().Registry.Create(platform::RootKey::LocalMachine, SessionManager);
    ASSERT_TRUE(key);
    auto before = (*key)->QueryValue(Pending, 1 << 20);

    test_support::FaultScenario scenario;
    scenario.LayOut = LayOut;
    scenario.WindowCaption = "Tallyman Setup";
    scenario.MessageStart = "An error occurred while installing Brindle Works Tallyman 2.0.\r\r";
    scenario.FileNames = {std::begin(PackageFiles), std::end(PackageFiles)};
    scenario.MayPassSilently = OnTheList;
    EXPECT_GT(test_support::RunFaultLoop(scenario, 1000), 30u);  // the loop went through the whole scenario

    // Putting back what was there, as far as it goes: the loop is over.
    if (before) (void)(*key)->SetValue(Pending, *before);
    else (void)(*key)->DeleteValue(Pending);
}

}  // namespace
