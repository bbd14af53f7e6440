// What a run ends with, as the exit code deployment tools read: through the
// wizard, and in a silent installation, which shows nothing at all.
#include <gtest/gtest.h>

#include "startup/exit_codes.h"
#include "startup/program_entry.h"
#include "tests/unit/startup/setup_fixture.h"

namespace {

using startup_test::PackagePath;
using startup_test::SetupRun;
namespace exit_code = startup::exit_code;

// Joins with a single backslash, so the result follows the fixture's folder constant. Tests that
// move the installation with /D= spell out their paths instead, and use this one to show that the
// default folder stayed empty.
std::string InApp(const std::string& name) { return std::string(engine_test::AppFolder) + "\\" + name; }

using Click = ui::Button wizard::MainWindow::*;

// One row of the wizard table: how the package is made, which buttons are pressed, and the code
// expected afterwards. The buttons are pointers to members because the table is built before a
// window exists; the test body applies them to the form it has just started.
struct EndCase {
    const char* Name;
    uint8_t FinishFlags;
    // When set, a file takes the application folder's name, so the folder cannot be made and the
    // installation aborts.
    bool BlockAppFolder;
    std::vector<Click> Clicks;
    int ExitCode;
};

class WizardEnds : public SetupRun, public ::testing::WithParamInterface<EndCase> {};

TEST_P(WizardEnds, GiveTheirExitCodes) {
    const EndCase& c = GetParam();
    package::writer::PackageDraft draft = Draft();
    draft.Finish.FinishFlags = c.FinishFlags;
    // The file has to be there before Install is clicked, because the whole installation runs
    // inside that click.
    if (c.BlockAppFolder) machine.Write(engine_test::AppFolder, "in the way");
    Start(draft);
    // The clicks run in table order, each on the page the previous one left. BtnRebootNow, for
    // example, is clicked after BtnInstall has returned with the installation over.
    for (Click button : c.Clicks) sim.Click((*form).*button);
    EXPECT_EQ(form->ExitCode(), c.ExitCode);
}

using W = wizard::MainWindow;
// RestartLater and RestartNow use the same flag, 1, and differ just in the last button, so their
// codes depend on the user's choice and not on the package alone. The lambda turns Name into the
// test's suffix, so a new row needs a unique name of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, WizardEnds,
    ::testing::Values(EndCase{"LeftAtTheWelcomePage", 0, false, {&W::BtnExit}, exit_code::Cancelled},
                      EndCase{"Installed", 0, false, {&W::BtnInstall}, exit_code::Installed},
                      EndCase{"RestartLater", 1, false, {&W::BtnInstall, &W::BtnRebootLater}, exit_code::RestartNeeded},
                      EndCase{"RestartNow", 1, false, {&W::BtnInstall, &W::BtnRebootNow}, exit_code::RestartStarted},
                      EndCase{"Aborted", 0, true, {&W::BtnInstall, &W::BtnDone}, exit_code::Failed}),
    [](const auto& info) { return std::string(info.param.Name); });

// Runs the program through its entry function instead of driving a form. Runs within one test
// share the machine, the application and the list of message boxes, so files and box counts carry
// over from one run to the next.
class SilentRun : public SetupRun {
protected:
    // Puts the program name and the package path before the switches: Run({"/S"}) passes
    // "setup.exe", PackagePath, "/S".
    int Run(std::vector<std::string> switches) {
        std::vector<std::string> arguments{"setup.exe", PackagePath};
        arguments.insert(arguments.end(), switches.begin(), switches.end());
        return startup::RunSetup(arguments, app, services);
    }
};

TEST_F(SilentRun, InstallsTheDefaultsWithoutAWord) {
    machine.WritePackage(Draft(), PackagePath);
    EXPECT_EQ(Run({"/S"}), exit_code::Installed);
    EXPECT_TRUE(machine.Exists(InApp("tally.exe")));
    EXPECT_TRUE(machine.Exists(InApp("Vantle.log")));
    EXPECT_TRUE(sim.MessageBoxes().empty());
}

TEST_F(SilentRun, InstallsIntoTheFolderOfTheDSwitch) {
    machine.WritePackage(Draft(), PackagePath);
    // The folder contains a space and reaches the program as two arguments, as an unquoted command
    // line would deliver it. They are joined again with one space: "C:\Other" and "Place\Tally"
    // become "C:\Other Place\Tally".
    EXPECT_EQ(Run({"/S", "/D=C:\\Other", "Place\\Tally"}), exit_code::Installed);
    EXPECT_TRUE(machine.Exists("C:\\Other Place\\Tally\\tally.exe"));
    EXPECT_FALSE(machine.Exists(InApp("tally.exe")));
    std::string log = *machine.Read("C:\\Other Place\\Tally\\Vantle.log");
    // The log must name the file at its new place, not merely lie there itself.
    EXPECT_NE(log.find("C:\\Other Place\\Tally\\tally.exe"), std::string::npos);
}

TEST_F(SilentRun, AnErrorEndsTheInstallationAsFailedWithoutABox) {
    machine.Write(engine_test::AppFolder, "in the way");
    machine.WritePackage(Draft(), PackagePath);
    EXPECT_EQ(Run({"/S"}), exit_code::Failed);
    EXPECT_TRUE(sim.MessageBoxes().empty());
}

TEST_F(SilentRun, AMissingVolumeFailsInsteadOfWaiting) {
    package::writer::PackageDraft draft = Draft();
    // At 64 KiB a volume the package no longer fits into one file, which gives the test a
    // setup.002 to take away.
    draft.VolumeSize = 64 * 1024;
    machine.WritePackage(draft, PackagePath);
    machine.Files().Delete("C:\\Setup\\setup.002").value();
    // In the wizard a missing volume brings up a prompt that repeats until the file is there. A
    // silent run has nobody to answer it, so it has to end by itself.
    EXPECT_EQ(Run({"/S"}), exit_code::Failed);

    EXPECT_TRUE(sim.MessageBoxes().empty());
}

TEST_F(SilentRun, RestartsWindowsOnlyWhenAllowed) {
    package::writer::PackageDraft draft = Draft();
    // The same flag value as in the wizard's restart cases. There a button decides about the
    // restart, here the /RESTART switch does.
    draft.Finish.FinishFlags = 1;
    machine.WritePackage(draft, PackagePath);
    EXPECT_EQ(Run({"/S"}), exit_code::RestartNeeded);
    // Without /RESTART the need is passed on through the exit code alone, and Windows gets no
    // request.
    EXPECT_TRUE(machine.Sandbox().Restart().Requests().empty());
    EXPECT_EQ(Run({"/S", "/RESTART"}), exit_code::RestartStarted);
    // The list covers both runs, so one entry means that the second run asked exactly once.
    EXPECT_EQ(machine.Sandbox().Restart().Requests().size(), 1u);
}

TEST_F(SilentRun, AWrongSwitchIsWrongUsageToldOnlyWhenNotSilent) {
    machine.WritePackage(Draft(), PackagePath);
    // /S counts even though another switch on the same line is wrong, so the mistake shows up in
    // the exit code and not in a box.
    EXPECT_EQ(Run({"/S", "/Quiet"}), exit_code::WrongUsage);
    EXPECT_TRUE(sim.MessageBoxes().empty());
    EXPECT_EQ(Run({"/Quiet"}), exit_code::WrongUsage);
    // The list is not cleared between the runs, so a count of one also confirms that the silent
    // run added nothing. It is an ASSERT because the next line reads the first element.
    ASSERT_EQ(sim.MessageBoxes().size(), 1u);
    EXPECT_NE(sim.MessageBoxes()[0].Request.Text.find("Unknown switch /Quiet."), std::string::npos);
    EXPECT_FALSE(machine.Exists(InApp("tally.exe")));
}

TEST_F(SilentRun, TheUsageIsShownAndEndsWellWithNothingInstalled) {
    machine.WritePackage(Draft(), PackagePath);
    // Showing the usage counts as success and shares its code with a finished installation, so the
    // code alone does not prove that files were installed.
    EXPECT_EQ(Run({"/?"}), exit_code::Installed);
    ASSERT_EQ(sim.MessageBoxes().size(), 1u);
    EXPECT_NE(sim.MessageBoxes()[0].Request.Text.find("/VERYSILENT"), std::string::npos);
    // The same request as one unsplit command line, and without a package path: the usage can be
    // shown when no package is named.
    EXPECT_EQ(startup::RunSetupCommandLine("setup.exe /?", app, services), exit_code::Installed);
    EXPECT_EQ(Run({"/S", "/?"}), exit_code::Installed);
    // Three requests but two boxes: with /S even the usage stays unseen.
    EXPECT_EQ(sim.MessageBoxes().size(), 2u);
    EXPECT_FALSE(machine.Exists(InApp("tally.exe")));
}

TEST_F(SilentRun, ASecondSetupWhileOneInstallsInstallsNothing) {
    machine.WritePackage(Draft(), PackagePath);
    // Holding the lock here plays the part of another setup that is busy installing.
    std::unique_ptr<platform::HeldLock> first = machine.Host().System.HoldInstallationLock();
    ASSERT_TRUE(first);
    EXPECT_EQ(Run({"/S"}), exit_code::AnotherInstallation);
    EXPECT_FALSE(machine.Exists(InApp("tally.exe")));
    // Letting go of the lock is the sole change before the same command is tried again, so the
    // refusal above came from the lock.
    first.reset();
    EXPECT_EQ(Run({"/S"}), exit_code::Installed);
    // The run that installed let the lock go when it ended.
    EXPECT_TRUE(machine.Host().System.HoldInstallationLock());
}

TEST_F(SilentRun, ADowngradeNeedsItsSwitch) {
    package::writer::PackageDraft later = Draft();
    // The date must be later than the one Draft() carries, so that the plain draft written over
    // this package afterwards counts as the older release.
    later.Fields.ReleaseDate = "37700";
    machine.WritePackage(later, PackagePath);
    ASSERT_EQ(Run({"/S"}), exit_code::Installed);
    std::string log = *machine.Read(InApp("Vantle.log"));
    machine.WritePackage(Draft(), PackagePath);
    EXPECT_EQ(Run({"/S"}), exit_code::NewerInstalled);
    // An unchanged log shows that the refused run left the installed copy's record alone. After
    // /ALLOWDOWNGRADE it must differ, which shows that the installation really ran.
    EXPECT_EQ(*machine.Read(InApp("Vantle.log")), log);
    EXPECT_EQ(Run({"/S", "/ALLOWDOWNGRADE"}), exit_code::Installed);
    EXPECT_NE(*machine.Read(InApp("Vantle.log")), log);
}

TEST_F(SilentRun, ComponentsArePickedByName) {
    machine.WritePackage(Draft(), PackagePath);
    // The component is called "Extras", so names match whatever their case. Naming it alone also
    // leaves out Program, and with it tally.exe.
    EXPECT_EQ(Run({"/S", "/COMPONENTS=extras"}), exit_code::Installed);
    EXPECT_TRUE(machine.Exists(InApp("sample.txt")));
    EXPECT_FALSE(machine.Exists(InApp("tally.exe")));
    // One unknown name spoils the whole list, although Program exists; the known part is not
    // installed on its own.
    EXPECT_EQ(Run({"/S", "/COMPONENTS=Program,Nothing"}), exit_code::WrongUsage);
    EXPECT_EQ(Run({"/COMPONENTS=Nothing"}), exit_code::WrongUsage);
    ASSERT_EQ(sim.MessageBoxes().size(), 1u);
    EXPECT_NE(sim.MessageBoxes()[0].Request.Text.find("The component Nothing of /COMPONENTS="), std::string::npos);
}

TEST_F(SilentRun, TheFolderOfTheDSwitchIsTheWizardsDefault) {
    machine.WritePackage(Draft(), PackagePath);
    // Built by hand because the form needs parsed switches, which the tests' usual Start(draft)
    // call does not pass. Show() and LoadSequence() must then follow before the click, since
    // creating the form does not yet read the package's sections.
    form = std::make_unique<startup::TFormSetup>(app, services, PackagePath,
                                                 startup::ParseSwitches("/D=C:\\Chosen Place"));
    form->Show();
    form->LoadSequence();
    sim.Click(form->BtnInstall);
    EXPECT_TRUE(machine.Exists("C:\\Chosen Place\\tally.exe"));
    EXPECT_EQ(form->ExitCode(), exit_code::Installed);
}

TEST_F(SilentRun, ADriveRootOrASystemFolderIsRefusedBeforeAnythingIsWritten) {
    machine.WritePackage(Draft(), PackagePath);
    // A drive root, the Windows folder and Program Files itself are refused. A folder below
    // Program Files is fine, as the Abacus package further down uses one.
    for (const char* folder : {"/D=C:\\", "/D=C:\\Windows", "/D=C:\\Program Files"}) {
        SCOPED_TRACE(folder);
        // /LOG= follows /D= and is still taken as a switch of its own, so joining the parts of a
        // folder stops at the next switch. The separate log lets the reason be read although
        // nothing is written to the refused folder.
        EXPECT_EQ(Run({"/S", folder, "/LOG=C:\\Logs\\setup.log"}), exit_code::Failed);
        EXPECT_FALSE(machine.Exists("C:\\Vantle.log"));
        EXPECT_FALSE(machine.Exists("C:\\Windows\\UnVantle.exe"));
        // value_or turns a log that was not written into a failed expectation instead of an access
        // to an empty optional.
        EXPECT_NE(machine.Read("C:\\Logs\\setup.log").value_or("").find("cannot be installed there"),
                  std::string::npos);
    }
}

TEST_F(SilentRun, ACopyItsBootstrapRemovesAsksForNoRestart) {
    machine.WritePackage(Draft(), PackagePath);
    machine.Sandbox().System().Settings().Environment["COBBLESTOW_SETUP_FOLDER"] = "C:\\Users\\User\\Downloads\\";
    EXPECT_EQ(Run({"/S"}), exit_code::Installed);
    // A removal left for the next Windows start would show up here as a pending operation.
    EXPECT_TRUE(machine.Files().PendingOperations().empty());
    EXPECT_TRUE(machine.Exists(startup_test::ProgramPath));  // the bootstrap's to remove
    // Started on its own, it removes its file itself (here it is not in use).
    machine.Sandbox().System().Settings().Environment["COBBLESTOW_SETUP_FOLDER"] = "C:\\Users\\User\\Temp\\cbs1";
    EXPECT_EQ(Run({"/S"}), exit_code::Installed);
    EXPECT_FALSE(machine.Exists(startup_test::ProgramPath));
}

// In the wizard the user is told when another setup installs, and may
// wait for it (Retry) or leave (Cancel).
TEST_F(SilentRun, TheWizardTellsOfAnotherSetupAndMayWaitForIt) {
    for (ui::ModalResult choice : {ui::mrRetry, ui::mrCancel}) {
        SCOPED_TRACE(ui::NameOf(choice));
        std::unique_ptr<platform::HeldLock> other = machine.Host().System.HoldInstallationLock();
        ASSERT_TRUE(other);
        std::vector<std::string> told;
        // The script answers in place of the user. It frees the lock before it returns, so Retry
        // finds the way clear and a second box does not appear.
        sim.SetMessageBoxScript([&](const ui::MessageBoxRequest& request) {
            told.push_back(request.Text);
            other.reset();  // the other setup ends meanwhile
            return choice;
        });
        Start(Draft());
        sim.Click(form->BtnInstall);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_NE(told[0].find("Another setup is installing right now"), std::string::npos);
        EXPECT_EQ(form->ExitCode(), choice == ui::mrRetry ? exit_code::Installed : exit_code::AnotherInstallation);
        // Both choices see the lock freed, yet after Cancel nothing may be installed: the choice
        // decides, not the state of the lock.
        EXPECT_EQ(machine.Exists(InApp("tally.exe")), choice == ui::mrRetry);
        // Each round starts with a new form and without tally.exe; otherwise the file installed by
        // the Retry round would still be there when the Cancel round checks for it.
        form.reset();
        (void)machine.Files().Delete(InApp("tally.exe"));
    }
}

// /SILENT shows the wizard's window with its progress rows and asks
// nothing: an error ends the run as failed, put back, without a box.
TEST_F(SilentRun, ProgressOnlyShowsTheRowsAndAsksNothing) {
    machine.WritePackage(Draft(), PackagePath);
    EXPECT_EQ(Run({"/SILENT"}), exit_code::Installed);
    EXPECT_TRUE(machine.Exists(InApp("tally.exe")));
    EXPECT_TRUE(sim.MessageBoxes().empty());

    package::writer::PackageDraft split = Draft();
    // Another product with its own folder, so the installation made above cannot be mistaken for
    // this one and the last check looks at a folder that just this run could have made.
    split.Fields.ProductName = "Abacus";
    split.Fields.AppFolder = "%PROGRAMFILES%\\Abacus";
    split.VolumeSize = 64 * 1024;
    machine.WritePackage(split, PackagePath);
    ASSERT_TRUE(machine.Files().Delete("C:\\Setup\\setup.002"));
    EXPECT_EQ(Run({"/SILENT"}), exit_code::Failed);
    EXPECT_TRUE(sim.MessageBoxes().empty());
    // The volume is found missing while the installation is under way, so the absent folder shows
    // that what had been made was taken back.
    EXPECT_FALSE(machine.Exists("C:\\Program Files\\Abacus"));
}

}  // namespace
