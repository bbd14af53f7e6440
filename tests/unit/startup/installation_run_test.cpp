// Installing through the window: Install runs the installation inside its
// click, and the run ends on the done or the aborted page.
#include <gtest/gtest.h>

#include "tests/unit/startup/setup_fixture.h"

namespace {

using startup_test::SetupRun;

TEST_F(SetupRun, InstallLeadsStraightToTheInstallationAndTheDonePage) {
    Start(Draft());
    sim.Click(form->BtnInstall);
    EXPECT_TRUE(machine.Exists(std::string(engine_test::AppFolder) + "\\tally.exe"));
    EXPECT_TRUE(machine.Exists(std::string(engine_test::AppFolder) + "\\Vantle.log"));
    for (ui::Button* b : {&form->BtnInstall, &form->BtnComponents, &form->BtnAdvanced, &form->BtnExit})
        EXPECT_FALSE(b->Visible()) << b->Caption();
    EXPECT_FALSE(form->LabelHint.Visible());
    EXPECT_EQ(sim.Inspect(form->LabelDone).Text, "Tallyman 2.0 has been installed successfully.");
    EXPECT_TRUE(sim.Inspect(form->BtnDone).Visible);
    EXPECT_TRUE(sim.Inspect(form->BtnDone).Default);
    // No progress row is left on the end page.
    for (ui::Control* control : form->Controls()) EXPECT_NE(control->Kind(), ui::ControlKind::Gauge);
    sim.Click(form->BtnDone);
    EXPECT_TRUE(app.Terminated());
}

TEST_F(SetupRun, TheDonePageCallsTheDllsFinishDeploymentWithTheLog) {
    std::string log = machine.HostPath("C:\\dll.log").string();
    machine.Write("C:\\dll.log", "");
    setenv("COBBLE_TEST_DLL_LOG", log.c_str(), 1);
    Start(Draft(true));
    sim.Click(form->BtnInstall);
    unsetenv("COBBLE_TEST_DLL_LOG");
    std::string calls = *machine.Read("C:\\dll.log");
    EXPECT_NE(calls.find("FinishDeployment " + std::string(engine_test::AppFolder) + "\\Vantle.log"), std::string::npos)
        << calls;
}

TEST_F(SetupRun, AFailureThatEndsTheInstallationShowsTheAbortedPage) {
    // The application folder cannot be made: a file has its name.
    machine.Write(engine_test::AppFolder, "in the way");
    Start(Draft());
    sim.Click(form->BtnInstall);
    ASSERT_EQ(sim.MessageBoxes().size(), 1u);
    EXPECT_EQ(sim.MessageBoxes()[0].Request.Title, "Brindle Works Tallyman 2.0 Setup");
    EXPECT_EQ(sim.Inspect(form->LabelDone).Text, "The installation was aborted before it was complete.");
    EXPECT_EQ(sim.Inspect(form->BtnDone).Text, "OK");
    sim.Click(form->BtnDone);
    EXPECT_TRUE(app.Terminated());
}

// The prompt repeats while the volume is missing; once it is in place, OK
// goes on where the reading stopped.
TEST_F(SetupRun, AMissingVolumeIsAskedForUntilItIsThere) {
    package::writer::PackageDraft draft = Draft();
    draft.VolumeSize = 64 * 1024;
    draft.Texts[50] = "Please insert disk %d of Tallyman.";
    Start(draft);
    std::string volume2 = "C:\\Setup\\setup.002";
    std::string kept = *machine.Read(volume2);
    machine.Files().Delete(volume2).value();
    int asked = 0;
    sim.SetMessageBoxScript([&](const ui::MessageBoxRequest& request) {
        if (request.Text.starts_with("Please insert disk") && ++asked == 2) machine.Write(volume2, kept);
        return ui::mrOk;
    });
    sim.Click(form->BtnInstall);
    EXPECT_EQ(asked, 2);
    std::vector<std::string> texts = BoxTexts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], "Please insert disk 2 of Tallyman.");
    EXPECT_EQ(sim.MessageBoxes()[0].Request.Title, "Brindle Works Tallyman 2.0 Setup");
    EXPECT_EQ(sim.Inspect(form->LabelDone).Text, "Tallyman 2.0 has been installed successfully.");
    EXPECT_TRUE(machine.Exists(std::string(engine_test::AppFolder) + "\\Data\\data.bin"));
}

// The same release again: the welcome page says so below the header, and
// Components becomes the button Enter presses.
TEST_F(SetupRun, AnInstalledReleaseIsReportedOnTheWelcomePage) {
    Start(Draft());
    sim.Click(form->BtnInstall);
    form.reset();
    Start(Draft());
    ASSERT_GE(form->StatusLabels.size(), 3u);
    const std::vector<std::string>& texts = form->Package().Header.Texts;
    EXPECT_EQ(form->StatusLabels[0]->Caption(), "Brindle Works Tallyman 2.0 is already installed on this computer.");
    EXPECT_EQ(form->StatusLabels[0]->Top(), 63);
    EXPECT_EQ(form->StatusLabels[1]->Caption(), texts[54]);
    EXPECT_EQ(form->StatusLabels[1]->Top(), 76);
    EXPECT_EQ(form->DefaultButton(), &form->BtnComponents);
    EXPECT_EQ(form->ActiveControl(), &form->BtnComponents);
    EXPECT_EQ(form->BtnComponents.Hint(), texts[9] + " " + texts[56]);
    sim.Click(form->BtnInstall);
    for (ui::Label* line : form->StatusLabels) EXPECT_FALSE(line->Visible());
}

}  // namespace
