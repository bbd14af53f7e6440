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
#include "tests/support/sandbox/product_draft.h"
#include "tests/support/sandbox/sandbox_machine.h"

namespace engine_test {
namespace {

using engine::FileOutcome;
using engine::FileResult;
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

// One run that met its failure, as the property checks below see it.
struct FailedRun {
    SandboxMachine& Machine;
    InstallRun& Run;
    const engine::InstallationInputs& Inputs;
    const package::writer::PackageDraft& Draft;
    const platform::faults::FailedCall& Failed;
    std::string Where;  // the call that failed, for every message

    const std::vector<platform::sandbox::PendingOperation>& Pending() { return Machine.Files().PendingOperations(); }
    std::string Wininit() { return Machine.Read("C:\\Windows\\WININIT.INI").value_or(""); }
};

// Whatever was shown starts as an error of this product and names what failed.
void EveryMessageNamesAFile(FailedRun& r) {
    for (const auto& box : r.Run.Ui.Shown) {
        EXPECT_TRUE(box.Text.starts_with("An error occurred while installing Brindle Works Tallyman 2.0.\r\r"))
            << "every message is the product's error, " << r.Where << ": " << box.Text;
        bool namesAFile = box.Text.find('\\') != std::string::npos ||
                          std::any_of(r.Draft.Files.begin(), r.Draft.Files.end(),
                                      [&](const auto& f) { return box.Text.find(f.Name) != std::string::npos; }) ||
                          box.Text.find("UnVantle.exe") != std::string::npos;
        EXPECT_TRUE(namesAFile) << "every message names a file, " << r.Where << ": " << box.Text;
    }
}

const FileResult* ResultFor(FailedRun& r, const std::string& path) {
    auto result = std::find_if(r.Run.State.FileResults.begin(), r.Run.State.FileResults.end(),
                               [&](const auto& f) { return f.Path == path; });
    return result == r.Run.State.FileResults.end() ? nullptr : &*result;
}

// An aborted installation, and a file not reached or failed, were told.
void NoSilentSuccess(FailedRun& r, const std::vector<Expectation>& files) {
    if (r.Run.Result == InstallationResult::Aborted) {
        EXPECT_FALSE(r.Run.Ui.Shown.empty()) << "no silent abort, " << r.Where;
    }
    for (const Expectation& file : files) {
        const FileResult* result = ResultFor(r, file.Path);
        if (!result || result->Outcome == FileOutcome::Failed) {
            EXPECT_FALSE(r.Run.Ui.Shown.empty()) << "no silently missing file, " << r.Where << ": " << file.Path;
        }
    }
}

// The rules keep keep.ini; a file whose replacement failed keeps its old data.
void KeptFilesByteIdentical(FailedRun& r, const std::vector<Expectation>& files) {
    EXPECT_EQ(r.Machine.Read(Keep), "[settings]\r\nmine=1\r\n") << "a kept file is byte-identical, " << r.Where;
    for (const Expectation& file : files) {
        const FileResult* result = ResultFor(r, file.Path);
        if (result && result->Outcome != FileOutcome::Failed) continue;
        if (file.Path == Tool) {
            EXPECT_EQ(r.Machine.Read(Tool), "MZ release 1") << "a failed replacement keeps the old file, " << r.Where;
        }
        if (file.Path == Manual) {
            EXPECT_EQ(r.Machine.Read(Manual), "old manual") << "a failed replacement keeps the old file, " << r.Where;
        }
    }
}

// A file written holds the package's data, in place or waiting for the restart.
void WrittenFilesHoldTheirData(FailedRun& r, const std::vector<Expectation>& files) {
    const auto& pending = r.Pending();
    std::string wininit = r.Wininit();
    for (const Expectation& file : files) {
        const FileResult* result = ResultFor(r, file.Path);
        if (!result || result->Outcome == FileOutcome::Failed) continue;
        if (result->Outcome == FileOutcome::Scheduled) {
            EXPECT_EQ(r.Machine.Read(result->WrittenPath), file.NewData)
                << "a scheduled file holds its data, " << r.Where << ": " << file.Path;
            bool scheduled = std::any_of(pending.begin(), pending.end(), [&](const auto& op) {
                return op.From == result->WrittenPath && op.To == file.Path && op.ReplaceExisting;
            });
            bool inWininit = wininit.find(file.Path + "=" + result->WrittenPath) != std::string::npos;
            EXPECT_TRUE(scheduled || inWininit)
                << "a scheduled file waits for the restart, " << r.Where << ": " << file.Path;
            EXPECT_TRUE(r.Inputs.Finish.FinishFlags & package::finish::RestartWindows)
                << "a scheduled file asks for the restart, " << r.Where;
        } else {
            EXPECT_EQ(r.Machine.Read(file.Path), file.NewData)
                << "a written file holds its data, " << r.Where << ": " << file.Path;
        }
    }
}

// The log: complete in form, or none (and then the user was told).
void LogCompleteInForm(FailedRun& r) {
    std::string logPath = App + "\\Vantle.log";
    if (!r.Run.State.LogWritten) {
        EXPECT_FALSE(r.Machine.Exists(logPath)) << "no log is left half-written, " << r.Where;
        EXPECT_FALSE(r.Run.Ui.Shown.empty()) << "a missing log was told, " << r.Where;
        return;
    }
    std::string placed = logPath;
    for (const auto& op : r.Pending())
        if (op.To == logPath) placed = op.From;
    std::vector<std::string> log = TextLines(r.Machine.Read(placed).value_or(""));
    ASSERT_FALSE(log.empty()) << "the log is complete in form, " << r.Where;
    EXPECT_EQ(log[0], "; Cobblestow Installation Log") << "the log is complete in form, " << r.Where;
    EXPECT_EQ(log.back(), "%%%") << "the log is complete in form, " << r.Where;
    if (r.Run.Result == InstallationResult::Done) {
        EXPECT_EQ(std::count(log.begin(), log.end(), "%%%"), 4) << "a finished log has every section, " << r.Where;
    }
}

// No temporary file is left over but those waiting for the restart (or one
// whose own removal was the call that failed).
void NoStrayTemporaries(FailedRun& r) {
    const auto& pending = r.Pending();
    std::string wininit = r.Wininit();
    for (const std::string& folder : {App, App + "\\Help", std::string("C:\\Windows")}) {
        for (const std::string& temporary : Temporaries(r.Machine, folder)) {
            bool waiting =
                std::any_of(pending.begin(), pending.end(), [&](const auto& op) { return op.From == temporary; }) ||
                wininit.find("=" + temporary) != std::string::npos;
            bool failedRemoval = r.Failed.Kind == platform::faults::CallKind::Delete && r.Failed.Path == temporary;
            EXPECT_TRUE(waiting || failedRemoval) << "no stray temporary file, " << r.Where << ": " << temporary;
        }
    }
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
    auto holder =
        machine.Files().OpenForWriting(BusyLeftover, platform::Disposition::OpenExisting, platform::share::Read);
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
        EXPECT_NE(std::string(e.what()).find('\\'), std::string::npos) << where << ": " << e.what();
        EXPECT_EQ(machine.Read(Tool), "MZ release 1") << where;
        return true;
    }
    engine::InstallationInputs inputs = run.Package->Inputs(WindowCaption);
    try {
        run.Result = engine::RunInstallation(faulty.host(), inputs, run.State, run.Ui);
    } catch (const std::exception& e) {
        ADD_FAILURE() << "no crash: the installation raised past its driver, call " << n << ": " << e.what();
        return true;
    }
    holder->reset();
    if (!faulty.Plan().Hit()) return false;
    const platform::faults::FailedCall& failed = faulty.Plan().Failures().front();
    where += " (" + std::string(platform::faults::CallKindName(failed.Kind)) + " " + failed.Path + ")";

    const std::vector<Expectation> files = {{Readme, draft.ReadmeData},
                                            {Tool, draft.Files[0].Data},
                                            {Manual, draft.Files[2].Data},
                                            {"C:\\Windows\\UnVantle.exe", draft.Files[3].Data}};
    FailedRun r{machine, run, inputs, draft, failed, where};
    EveryMessageNamesAFile(r);
    NoSilentSuccess(r, files);
    KeptFilesByteIdentical(r, files);
    WrittenFilesHoldTheirData(r, files);
    LogCompleteInForm(r);
    NoStrayTemporaries(r);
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
