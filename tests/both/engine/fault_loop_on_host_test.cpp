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

#include "base/errors.h"
#include "engine/driver.h"
#include "engine/scripted_answerer.h"
#include "engine/prepared_package.h"
#include "package/writer/writer.h"
#include "platform/faults/faulty_host.h"
#include "tests/support/fresh_host.h"
#include "tests/support/scripted_prompt.h"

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

// What a run left, for judging a failure that was passed over.
struct RunOutcome {
    const engine::InstallationState& State;
    const engine::InstallationInputs& Inputs;
    std::vector<std::string> Folders;  // the folders the installation makes
    platform::FileSystem& Files;       // the machine, without faults
};

bool IsTemporary(const std::string& path) { return path.find("\\vnt") != std::string::npos; }

// The temporary file (of an installed file, or of the install log) is still
// there, waiting for the restart the installation now asks for.
bool ScheduledForTheRestart(const FailedCall& failed, const RunOutcome& run) {
    bool notFailed = std::none_of(run.State.FileResults.begin(), run.State.FileResults.end(),
                                  [&](const auto& r) { return r.Outcome == engine::FileOutcome::Failed; });
    return IsTemporary(failed.Path) && run.Files.FileExists(failed.Path) && notFailed &&
           (run.Inputs.Finish.FinishFlags & package::finish::RestartWindows);
}

// The failures that may pass without a message, each with its reason. Any
// other failure must be told.
struct SilentFailure {
    std::vector<CallKind> Kinds;
    std::function<bool(const FailedCall&, const RunOutcome&)> Matches;
    const char* Reason;
};

const std::vector<SilentFailure>& SilentFailures() {
    static const std::vector<SilentFailure> list = {
        {{CallKind::SystemQuery},
         [](const FailedCall& f, const RunOutcome&) { return f.Path == "Windows folder" || f.Path == "system folder"; },
         "Detecting the system folders never fails: a folder the system does not give takes its fallback "
         "(C:\\Windows, then its System folder), as every other detected folder does."},
        {{CallKind::SystemQuery},
         [](const FailedCall& f, const RunOutcome&) { return f.Path == "temp folder"; },
         "Without the system's temporary folder the start-up files go to the program's own folder (else "
         "C:\\), from where they are removed again at the end."},
        {{CallKind::RegistryOpen, CallKind::RegistryQuery},
         [](const FailedCall& f, const RunOutcome&) {
             return StartsWith(f.Path, "HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion") ||
                    StartsWith(f.Path, "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer");
         },
         "The same detection reads the program files and shell folders from the registry: a key or value "
         "that cannot be read leaves that folder at its fallback; the user sees the folders before installing."},
        {{CallKind::GetAttributes},
         [](const FailedCall& f, const RunOutcome& run) {
             return std::find(run.Folders.begin(), run.Folders.end(), f.Path) != run.Folders.end();
         },
         "Making a folder first asks whether it is there; when that question fails the folder is created, "
         "and one that already exists counts as made."},
        {{CallKind::SetDate},
         [](const FailedCall&, const RunOutcome&) { return true; },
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

// A read-me (a start-up file), tally.exe over an older copy, a help file in
// a subfolder, and the uninstaller; the application folder is `app`.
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
    auto appFolder = Folder("%APPFOLDER%", {FileEntry{0x00, 0}});
    auto help = Folder("Help", {FileEntry{0x00, 1}});
    std::string helpName = help->RawName;
    appFolder->Children.emplace_back(std::move(helpName), std::move(help));
    program.Folders->Children.emplace_back("%APPFOLDER%", std::move(appFolder));
    d.Components.push_back(std::move(program));
    return package::writer::WritePackage(d);
}

struct FaultRun {
    bool Hit = false;
    std::string Where;
};

class FaultLoopOnHost : public ::testing::Test {
protected:
    // One installation into a fresh folder with the n-th counted call failing.
    FaultRun RunWithFailure(uint64_t n);
    bool Silent(const FailedCall& failed, const RunOutcome& run) const {
        return std::any_of(SilentFailures().begin(), SilentFailures().end(), [&](const SilentFailure& s) {
            bool kind = std::find(s.Kinds.begin(), s.Kinds.end(), failed.Kind) != s.Kinds.end();
            return kind && s.Matches(failed, run);
        });
    }
};

FaultRun FaultLoopOnHost::RunWithFailure(uint64_t n) {
    std::unique_ptr<test_support::FreshHost> fresh = test_support::FreshHost::Create();
    platform::Host& inner = fresh->host();
    const std::string app = fresh->PathOf("App"), windows = fresh->PathOf("Windows");
    const std::string setup = fresh->PathOf("setup.exe");
    fresh->WriteFile(setup, Volumes(app)[0]);
    fresh->MakeFolder(app);
    fresh->MakeFolder(windows);
    fresh->WriteFile(app + "\\tally.exe", "MZ release 1");

    platform::faults::FaultyHost faulty(inner);
    faulty.Plan().FailCall(n);
    FaultRun run;
    run.Where = "call " + std::to_string(n);
    test_support::ScriptedPrompt prompt;
    std::unique_ptr<engine::PreparedPackage> prepared;
    try {
        prepared = engine::PreparePackage(faulty.host().Files, prompt, setup, faulty.host());
    } catch (const base::Exception& e) {
        // Reported at start-up, naming what could not be read.
        run.Hit = faulty.Plan().Hit();
        EXPECT_TRUE(run.Hit) << run.Where << ": " << e.what();
        EXPECT_NE(std::string(e.what()).find('\\'), std::string::npos) << run.Where << ": " << e.what();
        return run;
    }
    prepared->SystemFolders.WindowsFolder = windows;  // the uninstaller stays in the scratch folder
    prepared->SystemFolders.WininitPath = windows + "\\WININIT.INI";
    engine::InstallationState state;
    engine::ScriptedAnswerer ui;
    ui.DefaultAnswer = true;
    engine::InstallationInputs inputs = prepared->Inputs("Tallyman Setup");
    engine::InstallationResult result = engine::RunInstallation(faulty.host(), inputs, state, ui);
    engine::ReleasePackage(*prepared, inner.Files);
    run.Hit = faulty.Plan().Hit();
    if (!run.Hit) return run;

    const FailedCall& failed = faulty.Plan().Failures().front();
    run.Where += " (" + std::string(platform::faults::CallKindName(failed.Kind)) + " " + failed.Path + ")";
    for (const auto& box : ui.Shown) {
        bool namesIt = box.Text.find('\\') != std::string::npos ||
                       std::any_of(std::begin(PackageFiles), std::end(PackageFiles),
                                   [&](const char* name) { return box.Text.find(name) != std::string::npos; });
        EXPECT_TRUE(namesIt) << run.Where << " was told without naming a file: " << box.Text;
    }
    if (ui.Shown.empty()) {
        EXPECT_EQ(result, engine::InstallationResult::Done) << run.Where << ": aborted without a word";
        RunOutcome outcome{state, inputs, {app, app + "\\Help", windows}, inner.Files};
        EXPECT_TRUE(Silent(failed, outcome)) << run.Where << ": failed without a word, and is not on the list";
    }
    return run;
}

TEST_F(FaultLoopOnHost, EveryFailingCallReachesTheUserOrIsOnTheList) {
    // The machine's own schedule of restart-time operations is put back afterwards.
    std::unique_ptr<test_support::FreshHost> keeper = test_support::FreshHost::Create();
    auto key = keeper->host().Registry.Create(platform::RootKey::LocalMachine, SessionManager);
    ASSERT_TRUE(key);
    auto before = (*key)->QueryValue(Pending, 1 << 20);

    uint64_t n = 1;
    while (RunWithFailure(n).Hit) {
        ASSERT_LT(n, 1000u) << "the scenario never ends";
        ++n;
    }
    EXPECT_GT(n, 30u);  // the loop went through the whole scenario

    // Putting back what was there, as far as it goes: the loop is over.
    if (before) (void)(*key)->SetValue(Pending, *before);
    else (void)(*key)->DeleteValue(Pending);
}

}  // namespace
