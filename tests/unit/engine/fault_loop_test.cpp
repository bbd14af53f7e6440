// The fault loop: a small installation that uses every step of the engine,
// run again and again with one failing platform call, the 1st, the 2nd, ...
// until a run meets no failure. Each failure must reach the user as a prompt
// or message, or be one the rules pass over with a sound result; the install
// log is complete in form; files the rules keep, and files whose replacement
// failed, are never changed.
#include <gtest/gtest.h>

#include "tests/support/fault_loop.h"
#include "tests/support/sandbox/product_draft.h"
#include "tests/support/sandbox/sandbox_machine.h"

namespace engine_test {
namespace {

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

// The machine of one run: an older tally.exe and manual, the user's own
// keep.ini, a previous log elsewhere, a retired file and one held open.
class ScenarioMachine : public test_support::FaultMachine {
public:
    explicit ScenarioMachine(const std::string& package) {
        machine.Write("C:\\Setup\\setup.exe", package);
        machine.Write(Tool, "MZ release 1");
        machine.Write(Keep, "[settings]\r\nmine=1\r\n");
        machine.Write(Manual, "old manual");
        EXPECT_TRUE(machine.Files().SetDosDateTime(Manual, 0x14210000));  // older than the package's
        machine.Write(OldLog, "the previous log");
        machine.Write(Leftover, "retired");
        machine.Write(BusyLeftover, "busy");
        holder =
            machine.Files().OpenForWriting(BusyLeftover, platform::Disposition::OpenExisting, platform::share::Read);
        EXPECT_TRUE(holder);
    }
    platform::Host& host() override { return machine.Host(); }
    void AfterInstalling() override { holder->reset(); }

private:
    SandboxMachine machine;
    platform::Result<std::unique_ptr<platform::WritableFile>> holder;
};

test_support::FaultScenario Scenario(bool answer) {
    static const std::vector<std::string> volumes = package::writer::WritePackage(ScenarioDraft());
    package::writer::PackageDraft draft = ScenarioDraft();
    const std::vector<test_support::InstalledFile> files = {
        {Readme, draft.ReadmeData, std::nullopt},
        {Tool, draft.Files[0].Data, "MZ release 1"},
        {Manual, draft.Files[2].Data, "old manual"},
        {"C:\\Windows\\UnVantle.exe", draft.Files[3].Data, std::nullopt}};
    test_support::FaultScenario s;
    s.LayOut = [files] {
        test_support::FaultSetup setup;
        setup.Machine = std::make_unique<ScenarioMachine>(volumes[0]);
        setup.SetupPath = "C:\\Setup\\setup.exe";
        setup.Files = files;
        setup.Kept = {{Keep, "[settings]\r\nmine=1\r\n"}};
        setup.LogPath = App + "\\Vantle.log";
        setup.TemporaryFolders = {App, App + "\\Help", "C:\\Windows"};
        setup.BeforeInstalling = [](engine::PreparedPackage&, engine::InstallationState& state) {
            state.LogPath = OldLog;
            state.OldFiles.emplace();
            for (const std::string& path : {Tool, Leftover, BusyLeftover}) state.OldFiles->Add(path);
        };
        return setup;
    };
    s.WindowCaption = WindowCaption;
    s.Answer = answer;
    s.VolumeRequestsAnswered = 0;  // a single-volume package never asks
    s.MessageStart = "An error occurred while installing Brindle Works Tallyman 2.0.\r\r";
    for (const auto& file : draft.Files) s.FileNames.push_back(file.Name);
    s.FileNames.push_back("UnVantle.exe");
    return s;
}

TEST(EngineFaultLoop, EveryFailingCallIsToldOrPassedOverSoundly) {
    EXPECT_GT(test_support::RunFaultLoop(Scenario(true), 2000), 50u);  // the loop went through the whole scenario
}

TEST(EngineFaultLoop, AnsweringNoEveryTimeStillEndsEveryStageThatWasEntered) {
    test_support::RunFaultLoop(Scenario(false), 2000);
}

}  // namespace
}  // namespace engine_test
