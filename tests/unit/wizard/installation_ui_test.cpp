// What the installation shows on the window: progress rows stacked from the
// top of LabelIdentity, whose changes let the window paint at a pace a person
// can follow; its prompts as message boxes owned by the window.
#include <gtest/gtest.h>

#include <chrono>

#include "tests/unit/wizard/wizard_fixture.h"
#include "wizard/installation_ui.h"
#include "wizard/prompts.h"

namespace {

class InstallationUi : public wizard_test::WizardWindow {
protected:
    wizard::WizardInstallationUi ui{window};

    std::vector<ui::WindowFacts> Rows() {
        std::vector<ui::WindowFacts> rows;
        for (ui::Control* control : window.Controls())
            if (control->Kind() == ui::ControlKind::Gauge ||
                (control->Kind() == ui::ControlKind::Label && control != &window.LabelLicense &&
                 control != &window.LabelIdentity && control != &window.LabelHint && control != &window.LabelDone &&
                 control != &window.LabelReboot))
                rows.push_back(sim.Inspect(*control));
        return rows;
    }
};

TEST_F(InstallationUi, RowsStackBelowTheIdentityLabel) {
    ui.AddStageRow("");
    ui.AddStageRow(Text(42));
    std::vector<ui::WindowFacts> rows = Rows();
    ASSERT_EQ(rows.size(), 4u);
    // An empty caption keeps a line's height; the gauge is 7 pixels higher,
    // and the next row starts 7 pixels below it.
    EXPECT_EQ(rows[0].Bounds, (ui::Rect{7, 70, 7, 13}));
    EXPECT_EQ(rows[1].ClassName, "msctls_progress32");
    EXPECT_EQ(rows[1].Bounds, (ui::Rect{7, 83, 497, 20}));
    EXPECT_EQ(rows[2].Bounds, (ui::Rect{7, 110, int(Text(42).size()) * 7, 13}));
    EXPECT_EQ(rows[2].Text, Text(42));
    EXPECT_EQ(rows[3].Bounds, (ui::Rect{7, 123, 497, 20}));

    ui.RemoveStageRows();
    EXPECT_TRUE(Rows().empty());
    ui.AddStageRow("again");
    EXPECT_EQ(Rows()[0].Bounds.Top, 70);
}

TEST_F(InstallationUi, TheGaugeShowsThePositionWithinItsRangeAndTheRowKeepsItsCount) {
    engine::ProgressRow& row = ui.AddStageRow("");
    row.SetMaximum(1000);
    row.Advance(600);
    row.Advance(600);
    EXPECT_EQ(row.Position(), 1200);
    ui::Gauge& gauge = *static_cast<ui::Gauge*>(window.Controls().back());
    EXPECT_EQ(gauge.PercentText(), "100%");
    row.SetPosition(-5);
    ui.PaintNow();
    EXPECT_EQ(gauge.PercentText(), "0%");
}

// A large file reports each chunk it writes, and every file its caption;
// the window takes them at a pace a person can follow: a paint at most every
// 50 ms, each showing the latest state, and at once the row's last state
// when it reaches its maximum.
TEST_F(InstallationUi, ReportsPaintAtMostEveryFiftyMillisecondsShowingTheLatestState) {
    std::chrono::steady_clock::time_point now{};
    wizard::WizardInstallationUi paced(window, [&now] { return now; });
    engine::ProgressRow& row = paced.AddStageRow("");
    row.SetMaximum(10 * 65536);
    ui::Gauge& gauge = *static_cast<ui::Gauge*>(window.Controls().back());
    ui::Label& label = *static_cast<ui::Label*>(window.Controls()[window.Controls().size() - 2]);
    int before = sim.PaintPumps();

    for (int chunk = 0; chunk < 4; ++chunk) {
        row.SetCaption("Installing C:\\Tallyman\\file" + std::to_string(chunk) + ".bin");
        row.Advance(65536);
        paced.Repaint();
        now += std::chrono::milliseconds(10);
    }
    EXPECT_EQ(sim.PaintPumps() - before, 0);
    EXPECT_EQ(label.Caption(), "");
    EXPECT_EQ(gauge.PercentText(), "0%");

    now += std::chrono::milliseconds(10);  // 50 ms since the row appeared
    row.Advance(65536);
    EXPECT_EQ(sim.PaintPumps() - before, 1);
    EXPECT_EQ(label.Caption(), "Installing C:\\Tallyman\\file3.bin");
    EXPECT_EQ(gauge.PercentText(), "50%");

    row.Advance(4 * 65536);
    paced.Repaint();
    EXPECT_EQ(sim.PaintPumps() - before, 1);
    EXPECT_EQ(gauge.PercentText(), "50%");
    row.Advance(65536);  // the maximum
    EXPECT_EQ(sim.PaintPumps() - before, 2);
    EXPECT_EQ(gauge.PercentText(), "100%");
}

// Whatever interrupts the work shows what the rows were told last: the next
// row, a prompt, the volume prompt.
TEST_F(InstallationUi, ANewRowAndEveryBoxShowTheRowsLastState) {
    std::chrono::steady_clock::time_point now{};
    wizard::WizardInstallationUi paced(window, [&now] { return now; });
    engine::ProgressRow& files = paced.AddStageRow("");
    ui::Label& label = *static_cast<ui::Label*>(window.Controls()[window.Controls().size() - 2]);
    files.SetMaximum(100);

    files.SetCaption("Installing a");
    paced.AddStageRow(Text(42));
    EXPECT_EQ(label.Caption(), "Installing a");

    files.SetCaption("Installing b");
    paced.AskYesNo("Tallyman Setup", "Go on?");
    EXPECT_EQ(label.Caption(), "Installing b");

    files.SetCaption("Installing c");
    paced.ShowError("Tallyman Setup", "It failed.");
    EXPECT_EQ(label.Caption(), "Installing c");

    files.SetCaption("Installing d");
    paced.PaintNow();
    EXPECT_EQ(label.Caption(), "Installing d");
}

TEST_F(InstallationUi, PromptsAreErrorBoxesOwnedByTheWindow) {
    sim.SetMessageBoxScript(ui::headless::AnswerInOrder({ui::mrNo, ui::mrYes}));
    EXPECT_FALSE(ui.AskYesNo("Tallyman Setup", "Go on?"));
    EXPECT_TRUE(ui.AskYesNo("Tallyman Setup", "Go on?"));
    ui.ShowError("Tallyman Setup", "It failed.");
    ASSERT_EQ(sim.MessageBoxes().size(), 3u);
    const ui::MessageBoxRequest& prompt = sim.MessageBoxes()[0].Request;
    EXPECT_EQ(prompt.Owner, &window);
    EXPECT_EQ(prompt.Title, "Tallyman Setup");
    EXPECT_EQ(prompt.Icon, ui::miError);
    EXPECT_EQ(prompt.Buttons, ui::mbYesNo);
    const ui::MessageBoxRequest& error = sim.MessageBoxes()[2].Request;
    EXPECT_EQ(error.Text, "It failed.");
    EXPECT_EQ(error.Icon, ui::miError);
    EXPECT_EQ(error.Buttons, ui::mbOK);
}

TEST_F(InstallationUi, TheVolumePromptAndTheRoutineMessageAreModalToTheApplication) {
    window.SetCaption("Tallyman Setup");
    std::vector<std::string> texts = package::writer::DefaultTexts();
    texts[50] = "Please insert disk %d of Tallyman.";
    wizard::ShowVolumePrompt(window, texts, 3);
    wizard::RoutineErrorBox(app).ShowRoutineError("An error occurred while calling the routine X() ...");
    ASSERT_EQ(sim.MessageBoxes().size(), 2u);
    const ui::MessageBoxRequest& volume = sim.MessageBoxes()[0].Request;
    EXPECT_EQ(volume.Owner, nullptr);
    EXPECT_EQ(volume.Text, "Please insert disk 3 of Tallyman.");
    EXPECT_EQ(volume.Title, "Tallyman Setup");
    EXPECT_EQ(volume.Icon, ui::miNone);
    EXPECT_EQ(volume.Buttons, ui::mbOK);
    const ui::MessageBoxRequest& routine = sim.MessageBoxes()[1].Request;
    EXPECT_EQ(routine.Owner, nullptr);
    EXPECT_EQ(routine.Title, "Cobblestow Setup");
    EXPECT_EQ(routine.Icon, ui::miError);
    EXPECT_EQ(routine.Buttons, ui::mbOK);
}

}  // namespace
