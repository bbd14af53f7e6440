// Message boxes in headless mode: answered by a script, every box kept.
#include <gtest/gtest.h>

#include "base/errors.h"
#include "tests/unit/ui/headless_fixture.h"

namespace {

using test_support::HeadlessUi;

// Shows message boxes through the application and checks both the answers given back and the
// requests the backend recorded. A script chooses the answers, an answer without a matching button
// is an error, and exceptions leaving a click handler are turned into a box or handed to the
// application's own handler. The record of boxes grows in the order shown and belongs to the
// test's fresh backend.
TEST_F(HeadlessUi, AScriptAnswersInOrderThenEveryBoxGetsItsFirstButton) {
    sim.SetMessageBoxScript(ui::headless::AnswerInOrder({ui::mrNo, ui::mrRetry}));
    struct Case {
        ui::MessageButtons buttons;
        // The script runs out after two answers. The third box, again Yes and No, therefore gets
        // Yes rather than a repeated No.
        ui::ModalResult answer;
    } cases[] = {
        {ui::mbYesNo, ui::mrNo},    {ui::mbRetryCancel, ui::mrRetry},
        {ui::mbYesNo, ui::mrYes},   {ui::mbAbortRetryIgnore, ui::mrAbort},
        {ui::mbOKCancel, ui::mrOk},
    };
    for (const Case& c : cases)
        EXPECT_EQ(app.MessageBox(&form, "Continue?", "Setup", ui::miQuestion, c.buttons), c.answer);
    ASSERT_EQ(sim.MessageBoxes().size(), std::size(cases));
    const ui::headless::ShownMessageBox& first = sim.MessageBoxes().front();
    EXPECT_EQ(first.Request.Owner, &form);
    EXPECT_EQ(first.Request.Text, "Continue?");
    EXPECT_EQ(first.Request.Title, "Setup");
    EXPECT_EQ(first.Request.Icon, ui::miQuestion);
    EXPECT_EQ(first.Answer, ui::mrNo);
}

TEST_F(HeadlessUi, AScriptCannotPressAButtonTheBoxDoesNotHave) {
    sim.SetMessageBoxScript([](const ui::MessageBoxRequest&) { return ui::mrYes; });
    // The box has just an OK button, so answering Yes raises instead of returning a result that
    // the caller could never receive from a user.
    EXPECT_THROW(app.MessageBox(nullptr, "Disk 2 please", "Setup", ui::miNone, ui::mbOK),
                 ui::headless::SimulationError);
}

// An error in a handler ends at the catch point and is shown in a box with
// the application's title and the error icon; a silent abort shows nothing.
TEST_F(HeadlessUi, ErrorsInHandlersAreReportedOnceAndAbortsNotAtAll) {
    app.SetTitle("Cobblestow Setup");
    auto& fails = AddButton("Fails", {7, 7, 75, 25});
    fails.OnClick = [](ui::Control&) { throw base::Exception("Cannot open C:\\setup.dat."); };
    auto& aborts = AddButton("Aborts", {7, 40, 75, 25});
    aborts.OnClick = [](ui::Control&) { throw base::EAbort(); };

    // The exception does not come out of Click, so the second click still runs; one box for two
    // failing handlers shows that the abort stayed silent.
    sim.Click(fails);
    sim.Click(aborts);

    ASSERT_EQ(sim.MessageBoxes().size(), 1u);
    const ui::MessageBoxRequest& shown = sim.MessageBoxes()[0].Request;
    EXPECT_EQ(shown.Text, "Cannot open C:\\setup.dat.");
    EXPECT_EQ(shown.Title, "Cobblestow Setup");
    EXPECT_EQ(shown.Icon, ui::miError);
    EXPECT_EQ(shown.Owner, nullptr);
}

TEST_F(HeadlessUi, AnErrorHandlerTakesOverTheReport) {
    std::vector<std::string> reported;
    // Takes any std::exception, not just the program's own type, and replaces the box entirely:
    // the text is reported once and no box is recorded.
    app.OnException = [&](ui::Application&, const std::exception& e) { reported.push_back(e.what()); };
    auto& fails = AddButton("Fails", {7, 7, 75, 25});
    fails.OnClick = [](ui::Control&) { throw std::runtime_error("out of range"); };
    sim.Click(fails);
    EXPECT_EQ(reported, (std::vector<std::string>{"out of range"}));
    EXPECT_TRUE(sim.MessageBoxes().empty());
}

}  // namespace
