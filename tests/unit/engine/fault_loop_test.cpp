// The fault loop: a small installation that uses every step of the engine,
// run again and again with one failing platform call, the 1st, the 2nd, ...
// until a run meets no failure. Each failure must reach the user as a prompt
// or message, or be one the rules pass over with a sound result; the install
// log is complete in form; files the rules keep, and files whose replacement
// failed, are never changed.
#include <gtest/gtest.h>

#include <algorithm>

#include "base/errors.h"
#include "engine/driver.h"
#include "engine/prepared_package.h"
#include "platform/faults/faulty_host.h"
#include "tests/unit/engine/product_draft.h"
#include "tests/unit/engine/sandbox_machine.h"

namespace engine_test {
namespace {

using engine::FileOutcome;
using engine::InstallationResult;
using package::FileEntry;

const std::string App = AppFolder;
const std::string Readme = App + "\\readme.txt";
const std::string Tool = App + "\\tally.exe";
const std::string Keep = App + "\\keep.ini";
const std::string Manual = App + "\\Help\\manual.hlp";
const std::string OldLog = "C:\\Old Place\\Vantle.log";
const std::string Leftover = App + "\\Retired\\gone.dll";
const std::string BusyLeftover = App + "\\busy.dll";

// File numbers: 0 the read-me (a start-up file), 1 tally.exe (mode 0),
// 2 keep.ini (mode 2), 3 manual.hlp (mode 1), 4 the uninstaller.
package::writer::PackageDraft ScenarioDraft() {
    package::writer::PackageDraft d = ProductDraft();
    d.Fields.ReadmeFile = "readme.txt";
    d.ReadmeData = "read me first";
    d.ReadmeFacts.Date = PackageDate;
    d.Files = {{"tally.exe", "MZ release 2", "", PackageDate, {}},
               {"keep.ini", "[settings]\r\nnew=1\r\n", "", PackageDate, {}},
               {"manual.hlp", std::string(100 * 1024, 'h'), "", PackageDate, {}},
               {"uninst.exe", "MZ uninstaller", "", PackageDate, {}}};
    d.Components.resize(1);
    d.Components[0].Dependencies.clear();
    d.Components[0].Folders = std::make_unique<package::TComponentFolder>();
    auto app = Folder("%APPFOLDER%", {FileEntry{0x00, 0}, FileEntry{0x00, 1}, FileEntry{0x02, 2}});
    AddChild(*app, Folder("Help", {FileEntry{0x01, 3}}));
    AddChild(*d.Components[0].Folders, std::move(app));
    return d;
}

struct Expectation {
    std::string Path;
    std::string NewData;
};

class EngineFaultLoop : public ::testing::Test {
protected:
    std::vector<std::string> volumes = package::writer::WritePackage(ScenarioDraft());
    package::writer::PackageDraft draft = ScenarioDraft();

    // One run with the n-th counted call failing; false when no call failed.
    bool RunWithFailure(uint64_t n, bool answer);
};

std::vector<std::string> Temporaries(SandboxMachine& machine, const std::string& folder) {
    std::vector<std::string> found;
    for (const std::string& name : machine.List(folder))
        if (name.starts_with("vnt")) found.push_back(folder + "\\" + name);
    return found;
}

bool EngineFaultLoop::RunWithFailure(uint64_t n, bool answer) {
    SandboxMachine machine;
    machine.Write("C:\\Setup\\setup.exe", volumes[0]);
    machine.Write(Tool, "MZ release 1");
    machine.Write(Keep, "[settings]\r\nmine=1\r\n");
    machine.Write(Manual, "old manual");
    EXPECT_TRUE(machine.Files().SetDosDateTime(Manual, 0x14210000));  // older than the package's
    machine.Write(OldLog, "the previous log");
    machine.Write(Leftover, "retired");
    machine.Write(BusyLeftover, "busy");
    auto holder = machine.Files().OpenForWriting(BusyLeftover, platform::Disposition::OpenExisting,
                                                 platform::share::Read);
    EXPECT_TRUE(holder);

    platform::faults::FaultyHost faulty(machine.Host());
    faulty.Plan().FailCall(n);
    InstallRun run;
    run.Ui.DefaultAnswer = answer;
    run.State.LogPath = OldLog;
    run.State.OldFiles.emplace();
    for (const std::string& path : {Tool, Leftover, BusyLeftover}) run.State.OldFiles->Add(path);

    std::string where = "call " + std::to_string(n);
    try {
        static struct : package::VolumePrompt {
            void AskForVolume(int32_t, const std::string& path) override { throw base::Exception("no " + path); }
        } never;
        run.Package = engine::PreparePackage(faulty.host().Files, never, "C:\\Setup\\setup.exe", faulty.host());
    } catch (const base::Exception& e) {
        // A package that cannot be read at start-up is reported there.
        EXPECT_TRUE(faulty.Plan().Hit()) << where << ": " << e.what();
        EXPECT_NE(std::string(e.what()).find("\\"), std::string::npos) << where << ": " << e.what();
        EXPECT_EQ(machine.Read(Tool), "MZ release 1") << where;
        return true;
    }
    engine::InstallationInputs inputs = run.Package->Inputs(WindowCaption);
    run.Result = engine::RunInstallation(faulty.host(), inputs, run.State, run.Ui);
    holder->reset();
    if (!faulty.Plan().Hit()) return false;
    const platform::faults::FailedCall& failed = faulty.Plan().Failures().front();
    where += " (" + std::string(platform::faults::CallKindName(failed.Kind)) + " " + failed.Path + ")";

    // Whatever was shown names what failed.
    for (const auto& box : run.Ui.Shown) {
        EXPECT_TRUE(box.Text.starts_with("An error occurred while installing Brindle Works Tallyman 2.0.\r\r"))
            << where << ": " << box.Text;
        bool namesAFile = box.Text.find('\\') != std::string::npos ||
                          std::any_of(draft.Files.begin(), draft.Files.end(), [&](const auto& f) {
                              return box.Text.find(f.Name) != std::string::npos;
                          }) ||
                          box.Text.find("UnVantle.exe") != std::string::npos;
        EXPECT_TRUE(namesAFile) << where << ": " << box.Text;
    }
    if (run.Result == InstallationResult::Aborted) {
        EXPECT_FALSE(run.Ui.Shown.empty()) << where;
    }

    // The rules keep keep.ini; a file whose replacement failed keeps its old data.
    EXPECT_EQ(machine.Read(Keep), "[settings]\r\nmine=1\r\n") << where;
    const std::vector<Expectation> files = {{Readme, draft.ReadmeData},
                                            {Tool, draft.Files[0].Data},
                                            {Manual, draft.Files[2].Data},
                                            {"C:\\Windows\\UnVantle.exe", draft.Files[3].Data}};
    const auto& pending = machine.Files().PendingOperations();
    std::string wininit = machine.Read("C:\\Windows\\WININIT.INI").value_or("");
    for (const Expectation& file : files) {
        auto result = std::find_if(run.State.FileResults.begin(), run.State.FileResults.end(),
                                   [&](const auto& r) { return r.Path == file.Path; });
        if (result == run.State.FileResults.end() || result->Outcome == FileOutcome::Failed) {
            // Not reached or failed: told to the user, and the old file as it was.
            EXPECT_FALSE(run.Ui.Shown.empty()) << where << ": " << file.Path;
            if (file.Path == Tool) {
                EXPECT_EQ(machine.Read(Tool), "MZ release 1") << where;
            }
            if (file.Path == Manual) {
                EXPECT_EQ(machine.Read(Manual), "old manual") << where;
            }
        } else if (result->Outcome == FileOutcome::Scheduled) {
            EXPECT_EQ(machine.Read(result->WrittenPath), file.NewData) << where << ": " << file.Path;
            bool scheduled = std::any_of(pending.begin(), pending.end(), [&](const auto& op) {
                return op.From == result->WrittenPath && op.To == file.Path && op.ReplaceExisting;
            });
            bool inWininit = wininit.find(file.Path + "=" + result->WrittenPath) != std::string::npos;
            EXPECT_TRUE(scheduled || inWininit) << where << ": " << file.Path;
            EXPECT_TRUE(inputs.Finish.FinishFlags & package::finish::RestartWindows) << where;
        } else {
            EXPECT_EQ(machine.Read(file.Path), file.NewData) << where << ": " << file.Path;
        }
    }

    // The log: complete in form, or none (and then the user was told).
    std::string logPath = App + "\\Vantle.log";
    if (run.State.LogWritten) {
        std::string placed = logPath;
        for (const auto& op : pending)
            if (op.To == logPath) placed = op.From;
        std::vector<std::string> log = TextLines(machine.Read(placed).value_or(""));
        EXPECT_FALSE(log.empty()) << where;
        if (log.empty()) return true;
        EXPECT_EQ(log[0], "; Cobblestow Installation Log") << where;
        EXPECT_EQ(log.back(), "%%%") << where;
        if (run.Result == InstallationResult::Done) {
            EXPECT_EQ(std::count(log.begin(), log.end(), "%%%"), 4) << where;
        }
    } else {
        EXPECT_FALSE(machine.Exists(logPath)) << where;
        EXPECT_FALSE(run.Ui.Shown.empty()) << where;
    }

    // No temporary file is left over but those waiting for the restart (or
    // one whose own removal was the call that failed).
    for (const std::string& folder : {App, App + "\\Help", std::string("C:\\Windows")}) {
        for (const std::string& temporary : Temporaries(machine, folder)) {
            bool waiting = std::any_of(pending.begin(), pending.end(),
                                       [&](const auto& op) { return op.From == temporary; }) ||
                           wininit.find("=" + temporary) != std::string::npos;
            bool failedRemoval = failed.Kind == platform::faults::CallKind::Delete && failed.Path == temporary;
            EXPECT_TRUE(waiting || failedRemoval) << where << ": " << temporary;
        }
    }
    return true;
}

TEST_F(EngineFaultLoop, EveryFailingCallIsToldOrPassedOverSoundly) {
    uint64_t n = 1;
    while (RunWithFailure(n, true)) {
        ASSERT_LT(n, 2000u) << "the scenario never ends";
        ++n;
    }
    EXPECT_GT(n, 50u);  // the loop went through the whole scenario
}

TEST_F(EngineFaultLoop, AnsweringNoEveryTimeStillEndsEveryStageThatWasEntered) {
    uint64_t n = 1;
    while (RunWithFailure(n, false)) ++n;
}

}  // namespace
}  // namespace engine_test
