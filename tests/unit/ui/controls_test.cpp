// How the controls behave under the user's hands and the program's.
#include <gtest/gtest.h>

#include "tests/unit/ui/headless_fixture.h"

namespace {

using test_support::HeadlessUi;

// Drives single controls through the simulated user and through their own setters, then checks the
// events, texts and focus that result. The fixture supplies a shown form, and the simulator
// refuses with an error what a real user could not do, so a test cannot pass by acting on an
// unreachable control. Handlers store what they see in local lists, which makes the order and the
// number of events part of each check.
TEST_F(HeadlessUi, AGaugeKeepsItsPositionInRangeAndShowsWholePercents) {
    auto& gauge = form.Add<ui::Gauge>();
    gauge.SetMaxValue(3'000'000'000LL);  // sizes beyond 32 bits still count right
    struct Case {
        int64_t progress;
        // The percentage is cut off, not rounded: 1,199,999,999 of 3,000,000,000 is just under 40
        // percent and shows 39. Progress outside the range is held at its nearer end.
        int percent;
    } cases[] = {
        {0, 0}, {-5, 0}, {1'199'999'999, 39}, {1'200'000'000, 40}, {3'000'000'000LL, 100}, {9'000'000'000LL, 100}};
    for (const Case& c : cases) {
        gauge.SetProgress(c.progress);
        EXPECT_EQ(gauge.PercentDone(), c.percent) << c.progress;
        EXPECT_EQ(sim.Inspect(gauge).Text, std::to_string(c.percent) + "%");
    }
    EXPECT_EQ(gauge.Progress(), 3'000'000'000LL);
    // A maximum of zero must give 0 percent instead of a division by zero.
    gauge.SetMaxValue(0);
    EXPECT_EQ(gauge.PercentDone(), 0);
}

TEST_F(HeadlessUi, ACheckBoxClicksWhenItsStateChangesByHandOrByProgram) {
    auto& box = form.Add<ui::CheckBox>();
    box.SetCaption("Details");
    std::vector<bool> seen;
    // The handler reads the box itself, so the list also proves that the new state is in place
    // before the event is raised.
    box.OnClick = [&](ui::Control&) { seen.push_back(box.Checked()); };
    sim.Click(box);
    box.SetChecked(false);
    box.SetChecked(false);  // no change, no click
    sim.PressKey(box, ui::vkSpace);
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true}));
}

TEST_F(HeadlessUi, TypingChangesAnEditUpToItsLimit) {
    auto& edit = form.Add<ui::Edit>();
    edit.SetMaxLength(8);
    std::vector<std::string> changes;
    edit.OnChange = [&](ui::Control& e) { changes.push_back(e.Text()); };
    edit.SetText("C:\\");
    // Typing replaces the old text and raises one change for the whole input, not one per
    // character. The limit of 8 cuts it to "D:\Progr".
    sim.TypeText(edit, "D:\\Programs");
    EXPECT_EQ(changes, (std::vector<std::string>{"C:\\", "D:\\Progr"}));
    EXPECT_EQ(sim.Inspect(edit).Text, "D:\\Progr");
    EXPECT_TRUE(edit.Focused());
    edit.SetReadOnly(true);
    EXPECT_THROW(sim.TypeText(edit, "x"), ui::headless::SimulationError);
}

TEST_F(HeadlessUi, EnterAndEscapePressTheDefaultAndCancelButtons) {
    std::vector<std::string> pressed;
    auto record = [&](ui::Control& c) { pressed.push_back(c.Caption()); };
    auto& now = AddButton("Restart now", {129, 175, 120, 29});
    now.SetDefault(true);
    auto& later = AddButton("Restart later", {262, 175, 120, 29});
    later.SetCancel(true);
    auto& other = AddButton("Other", {7, 7, 75, 25});
    auto& memo = form.Add<ui::Memo>();
    // A memo that wanted returns would take Enter as a line break, and the default button would
    // never hear it.
    memo.SetWantReturns(false);
    for (ui::Button* b : {&now, &later, &other}) b->OnClick = record;

    sim.PressKey(memo, ui::vkReturn);
    sim.PressKey(memo, ui::vkEscape);
    sim.PressKey(other, ui::vkReturn);  // a focused button answers Enter itself
    now.Hide();
    sim.PressKey(memo, ui::vkReturn);  // no visible default button: nothing
    EXPECT_EQ(pressed, (std::vector<std::string>{"Restart now", "Restart later", "Other"}));
}

TEST_F(HeadlessUi, TheFocusIsForgottenWhenItsControlCannotKeepIt) {
    auto& first = form.Add<ui::Edit>();
    auto& second = form.Add<ui::Edit>();
    first.SetFocus();
    EXPECT_EQ(form.ActiveControl(), &first);
    first.Hide();
    // Losing the focus leaves no active control; it does not pass to the second edit, although
    // that could take it.
    EXPECT_EQ(form.ActiveControl(), nullptr);
    second.SetFocus();
    second.SetEnabled(false);
    EXPECT_EQ(form.ActiveControl(), nullptr);
    second.SetEnabled(true);
    second.SetFocus();
    form.Free(second);
    EXPECT_EQ(form.ActiveControl(), nullptr);
    // The first edit is still hidden, and focusing a control that cannot hold the focus raises
    // instead of being ignored.
    EXPECT_THROW(first.SetFocus(), base::Exception);
}

TEST_F(HeadlessUi, UsersCannotReachWhatTheyCannotSee) {
    auto& hidden = AddButton("Hidden", {7, 7, 75, 25});
    hidden.Hide();
    auto& disabled = AddButton("Disabled", {7, 40, 75, 25});
    disabled.SetEnabled(false);
    auto& covered = AddButton("Covered", {7, 80, 75, 25});
    auto& cover = form.Add<ui::Memo>();
    // The cover spans 0 to 100 across and 70 to 120 down, which encloses the third button. The
    // disabled one ends at 65, above the cover, so it is refused for being disabled and nothing
    // else.
    cover.SetBounds(0, 70, 100, 50);
    cover.SetTabOrder(0);  // first in tab order: above the buttons
    for (ui::Control* c : std::initializer_list<ui::Control*>{&hidden, &disabled, &covered})
        EXPECT_THROW(sim.Click(*c), ui::headless::SimulationError) << c->Caption();
}

TEST_F(HeadlessUi, FreedControlsLeaveTheFormAndItsWindows) {
    auto& row = form.Add<ui::Edit>();
    auto& label = form.Add<ui::Label>();
    label.SetFocusControl(&row);
    size_t before = sim.InspectChildren(form).size();
    form.Free(row);
    // Freeing a control also clears the references that other controls hold to it; otherwise the
    // label would keep a dangling pointer.
    EXPECT_EQ(label.FocusControl(), nullptr);
    EXPECT_EQ(sim.InspectChildren(form).size(), before - 1);
    // The label's owner is the form itself, which is not one of its own controls and so cannot be
    // freed through it.
    EXPECT_THROW(form.Free(label.Owner()), std::invalid_argument);
}

TEST_F(HeadlessUi, TheFormPaintsItsColourThenItsHandler) {
    struct Fill {
        ui::Rect area;
        ui::Color color;
    };
    struct Recorder : ui::Canvas {
        std::vector<Fill> fills;
        void FillRect(const ui::Rect& area, ui::Color color) override { fills.push_back({area, color}); }
    } canvas;
    form.OnPaint = [](ui::Form& f, ui::Canvas& c) { c.FillRect({0, 0, f.Width(), 4}, ui::clWhite); };
    form.Paint(canvas);
    ASSERT_EQ(canvas.fills.size(), 2u);
    // The background has to come first and cover the whole client area, or it would paint over the
    // handler's strip.
    EXPECT_EQ(canvas.fills[0].area, (ui::Rect{0, 0, 511, 302}));
    EXPECT_EQ(canvas.fills[0].color, ui::clBtnFace);
    EXPECT_EQ(canvas.fills[1].color, ui::clWhite);
}

// Nested waits keep the hourglass until the outermost ends; the backend is
// told only of changes.
TEST_F(HeadlessUi, TheScreenCursorIsRestoredAsScopesEnd) {
    {
        ui::ScreenCursorScope outer(app, ui::crHourGlass);
        {
            ui::ScreenCursorScope inner(app, ui::crHourGlass);
            EXPECT_EQ(app.ScreenCursor(), ui::crHourGlass);
        }
        EXPECT_EQ(app.ScreenCursor(), ui::crHourGlass);
    }
    EXPECT_EQ(app.ScreenCursor(), ui::crDefault);
    // Two scopes begin and end, yet the backend hears of two changes rather than four, because the
    // inner scope sets and restores the cursor already shown.
    EXPECT_EQ(sim.ScreenCursorsShown(), (std::vector<ui::CursorShape>{ui::crHourGlass, ui::crDefault}));
}

}  // namespace
