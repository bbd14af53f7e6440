// A silent run that fails puts the machine back as it was: on a clean
// machine, and over an installed release whose files, registry values, file
// types, shared-DLL counters, shortcuts and registrations it had begun to
// replace. The wizard keeps what it did but removes the empty folders it
// made. The diagnostic log lists what was put back.
#include <gtest/gtest.h>

#include "startup/exit_codes.h"
#include "startup/program_entry.h"
#include "tests/unit/startup/setup_fixture.h"
#include "tests/unit/uninstall/uninstall_fixture.h"

namespace {

using startup_test::PackagePath;
namespace exit_code = startup::exit_code;

class FailedRun : public startup_test::SetupRun {
protected:
    void SetUp() override {
        SetupRun::SetUp();
        // The runtime's copy is its bootstrap's to remove: it stays, and the
        // snapshots see no change of it.
        machine.Sandbox().System().Settings().Environment["COBBLESTOW_SETUP_FOLDER"] = "C:\\Users\\User\\Downloads\\";
        // What a Windows machine has, and the key every start of the setup
        // writes its test value into.
        for (const char* key : {"Software\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs", "Software\\Classes",
                                "Software\\Halcyra\\Quorvex"})
            ASSERT_TRUE(machine.Host().Registry.Root(platform::RootKey::LocalMachine).CreateKey(key)) << key;
    }

    int Run(std::vector<std::string> switches) {
        std::vector<std::string> arguments{"setup.exe", PackagePath};
        arguments.insert(arguments.end(), switches.begin(), switches.end());
        return startup::RunSetup(arguments, app, services);
    }

    // The machine without the value every start of the setup writes.
    uninstall_test::MachineSnapshot Snapshot() {
        uninstall_test::MachineSnapshot snapshot = uninstall_test::SnapshotOf(machine);
        std::string kept;
        size_t at = 0;
        while (at < snapshot.Registry.size()) {
            size_t end = snapshot.Registry.find('\n', at);
            if (end == std::string::npos) end = snapshot.Registry.size();
            std::string line = snapshot.Registry.substr(at, end - at);
            if (!line.starts_with("\"Setup\"=")) kept += line + "\n";
            at = end + 1;
        }
        snapshot.Registry = kept;
        return snapshot;
    }

    // The package split into small volumes, with volume 3 missing: the file
    // stage fails in its middle, and every later stage still runs.
    void WriteWithAMissingVolume(package::writer::PackageDraft&& draft) {
        draft.VolumeSize = 48 * 1024;
        machine.WritePackage(draft, PackagePath);
        ASSERT_TRUE(machine.Exists("C:\\Setup\\setup.004"));
        ASSERT_TRUE(machine.Files().Delete("C:\\Setup\\setup.003"));
    }
};

TEST_F(FailedRun, OnACleanMachineLeavesItAsItWas) {
    uninstall_test::MachineSnapshot before = Snapshot();
    WriteWithAMissingVolume(uninstall_test::FullProduct());
    EXPECT_EQ(Run({"/S", "/LOG=C:\\Users\\User\\Downloads\\setup.log"}), exit_code::Failed);
    (void)machine.Files().Delete("C:\\Users\\User\\Downloads\\setup.log").has_value();
    EXPECT_EQ(uninstall_test::Differences(before, Snapshot()), std::vector<std::string>{});
}

TEST_F(FailedRun, OverAnInstalledReleaseKeepsThatReleaseWhole) {
    machine.WritePackage(uninstall_test::FullProduct(), PackagePath);
    ASSERT_EQ(Run({"/S"}), exit_code::Installed);
    uninstall_test::MachineSnapshot installed = Snapshot();

    package::writer::PackageDraft release2 = uninstall_test::FullProduct();
    release2.Fields.ReleaseDate = "37700";
    for (auto& file : release2.Files) file.Data += " of release 2";
    release2.FileTypes.pop_back();
    WriteWithAMissingVolume(std::move(release2));  // (the draft is not copied)
    EXPECT_EQ(Run({"/S", "/LOG=C:\\Logs\\setup.log"}), exit_code::Failed);
    std::string log = machine.Read("C:\\Logs\\setup.log").value_or("");
    EXPECT_NE(log.find("rolled back: file put back: " + std::string(engine_test::AppFolder) + "\\Help\\manual.HLP"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("rolled back: registry value put back: HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\"
                       "CurrentVersion\\SharedDLLs"),
              std::string::npos);
    ASSERT_TRUE(machine.Files().Delete("C:\\Logs\\setup.log"));
    ASSERT_TRUE(machine.Files().RemoveFolder("C:\\Logs"));
    EXPECT_EQ(uninstall_test::Differences(installed, Snapshot()), std::vector<std::string>{});
}

TEST_F(FailedRun, ASucceedingRunKeepsNoCopiesAside) {
    machine.WritePackage(uninstall_test::FullProduct(), PackagePath);
    ASSERT_EQ(Run({"/S"}), exit_code::Installed);
    package::writer::PackageDraft release2 = uninstall_test::FullProduct();
    for (auto& file : release2.Files) file.Data += " of release 2";
    machine.WritePackage(release2, PackagePath);
    ASSERT_EQ(Run({"/S"}), exit_code::Installed);
    for (const auto& [path, content] : Snapshot().Files) EXPECT_EQ(path.find("/vnb"), std::string::npos) << path;
}

TEST_F(FailedRun, InTheWizardKeepsWhatItWroteButNoEmptyFolder) {
    // No question waits: the missing volume fails the data file, whose
    // folder the run made and then left empty.
    WriteWithAMissingVolume(uninstall_test::FullProduct());
    form =
        std::make_unique<startup::TFormSetup>(app, services, PackagePath, startup::ParseSwitches("/SUPPRESSMSGBOXES"));
    form->Show();
    form->LoadSequence();
    sim.Click(form->BtnInstall);
    EXPECT_EQ(form->ExitCode(), exit_code::Failed);
    EXPECT_TRUE(machine.Exists(std::string(engine_test::AppFolder) + "\\tally.exe"));
    EXPECT_FALSE(machine.Exists(std::string(engine_test::AppFolder) + "\\Data"));
}

}  // namespace
