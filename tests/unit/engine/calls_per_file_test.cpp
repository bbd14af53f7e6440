// What writing one more file costs in calls to the system: a fresh install
// creates each file where it belongs, writes it and dates it through the
// same handle; folders are asked for once per run, not once per file; only
// a file that is already there goes by way of a temporary file and a move.
#include <gtest/gtest.h>

#include "engine/driver.h"
#include "platform/faults/faulty_host.h"
#include "tests/support/sandbox/product_draft.h"
#include "tests/support/sandbox/sandbox_machine.h"

namespace engine_test {
namespace {

using platform::faults::CallKind;
using platform::faults::FaultPlan;

const std::string App = AppFolder;

// `count` small files, half in the application folder and half in Sub, then
// the uninstaller.
package::writer::PackageDraft FilesDraft(int count) {
    package::writer::PackageDraft d = ProductDraft();
    d.Files.clear();
    std::vector<package::Entry> top, sub;
    for (int i = 0; i < count; ++i) {
        d.Files.push_back({"f" + std::to_string(i) + ".txt", "file " + std::to_string(i), "", PackageDate, {}});
        (i % 2 ? sub : top).push_back(package::FileEntry{0x00, static_cast<uint16_t>(i)});
    }
    d.Files.push_back({"uninst.exe", "MZ uninstaller", "", PackageDate, {}});
    d.Components.resize(1);
    d.Components[0].Dependencies.clear();
    d.Components[0].Folders = std::make_unique<package::TComponentFolder>();
    auto app = Folder("%APPFOLDER%", top);
    AddChild(*app, Folder("Sub", sub));
    AddChild(*d.Components[0].Folders, std::move(app));
    return d;
}

struct Counted {
    FaultPlan Plan;
    bool Done = false;
};

// Installs FilesDraft(count) through a host that counts every call; with
// `existing`, every file is there already with other data.
Counted InstallCounting(int count, bool existing) {
    SandboxMachine machine;
    machine.WritePackage(FilesDraft(count));
    for (int i = 0; existing && i < count; ++i)
        machine.Write(App + (i % 2 ? "\\Sub\\f" : "\\f") + std::to_string(i) + ".txt", "old");
    platform::faults::FaultyHost faulty(machine.Host());
    InstallRun run;
    static struct : package::VolumePrompt {
        void AskForVolume(int32_t, const std::string& path) override { throw std::runtime_error("no " + path); }
    } never;
    run.Package = engine::PreparePackage(faulty.host().Files, never, "C:\\Setup\\setup.exe", faulty.host());
    engine::InstallationInputs inputs = run.Package->Inputs(WindowCaption);
    run.Result = engine::RunInstallation(faulty.host(), inputs, run.State, run.Ui);
    Counted counted{faulty.Plan(), run.Result == engine::InstallationResult::Done && run.Ui.Shown.empty()};
    for (int i = 0; i < count; ++i) {
        std::string path = App + (i % 2 ? "\\Sub\\f" : "\\f") + std::to_string(i) + ".txt";
        EXPECT_EQ(machine.Read(path), "file " + std::to_string(i)) << path;
        EXPECT_EQ(machine.Files().DosDateTime(path), static_cast<uint32_t>(PackageDate)) << path;
    }
    for (const std::string& folder : {App, App + "\\Sub"})
        for (const std::string& name : machine.List(folder)) EXPECT_FALSE(name.starts_with("vnt")) << name;
    return counted;
}

// The calls that 10 more files cost, of each kind.
struct PerTenFiles {
    uint64_t All, Creates, Dates, Writes, PackageReads, Moves, TemporaryNames, FolderLooks, FolderCreates;
};

PerTenFiles TenMoreFiles(bool existing) {
    Counted fewer = InstallCounting(10, existing), more = InstallCounting(20, existing);
    EXPECT_TRUE(fewer.Done && more.Done);
    auto delta = [&](CallKind kind) { return more.Plan.CallsOf(kind) - fewer.Plan.CallsOf(kind); };
    return {more.Plan.CallsCounted() - fewer.Plan.CallsCounted(),
            delta(CallKind::CreateFile),
            delta(CallKind::SetDate),
            delta(CallKind::Write),
            delta(CallKind::Read),
            delta(CallKind::Move),
            delta(CallKind::MakeTempFile),
            delta(CallKind::GetAttributes),
            delta(CallKind::CreateFolder)};
}

TEST(CallsPerFile, AFreshInstallCreatesWritesAndDatesEachFileAndNothingMore) {
    PerTenFiles cost = TenMoreFiles(false);
    EXPECT_EQ(cost.Creates, 10u);
    EXPECT_EQ(cost.Writes, 10u);
    EXPECT_EQ(cost.Dates, 10u);
    EXPECT_EQ(cost.Moves, 0u);
    EXPECT_EQ(cost.TemporaryNames, 0u);
    EXPECT_EQ(cost.FolderLooks, 0u);
    EXPECT_EQ(cost.FolderCreates, 0u);
    // Besides, each file's block is read from the package: its length, then
    // its data.
    EXPECT_EQ(cost.PackageReads, 20u);
    EXPECT_EQ(cost.All, 50u);
}

// Over existing files: the new data are written beside each, then moved
// over it; the exclusive create that finds the name taken is one more call.
TEST(CallsPerFile, AnExistingFileIsReplacedByWayOfATemporaryFile) {
    PerTenFiles cost = TenMoreFiles(true);
    EXPECT_EQ(cost.Creates, 20u);
    EXPECT_EQ(cost.Moves, 10u);
    EXPECT_EQ(cost.TemporaryNames, 0u);
    EXPECT_EQ(cost.FolderLooks, 0u);
}

// Nothing was there to protect: a file that fails half-way is removed again.
TEST(CallsPerFile, ANewFileThatFailsHalfWayIsRemoved) {
    SandboxMachine machine;
    std::string path = machine.WritePackage(FilesDraft(2));
    int32_t at = Prepare(machine, path)->Files.FileDataPos.at(1);  // f1.txt: no start-up files come first
    std::string bytes = *machine.Read(path);
    bytes[at] = static_cast<char>(bytes[at] - 8);  // the stretch ends before the zlib stream does
    machine.Write(path, bytes);
    InstallRun run;
    run.Package = Prepare(machine, path);
    run.Ui.DefaultAnswer = true;
    Install(machine, run);
    ASSERT_EQ(run.Ui.Shown.size(), 1u);
    EXPECT_FALSE(machine.Exists(App + "\\Sub\\f1.txt"));
    EXPECT_EQ(machine.Read(App + "\\f0.txt"), "file 0");
    for (const std::string& name : machine.List(App + "\\Sub")) EXPECT_FALSE(name.starts_with("vnt")) << name;
}

}  // namespace
}  // namespace engine_test
