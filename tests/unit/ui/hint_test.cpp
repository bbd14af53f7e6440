// The hint of the control under the mouse pointer goes to the one hint
// handler, and controls hear the pointer come and go.
#include <gtest/gtest.h>

#include <vector>

#include "tests/unit/ui/headless_fixture.h"

namespace {

// Moves the simulated pointer over buttons with hints and checks what the application's hint
// handler and the controls' enter and leave handlers receive. SetUp shows the form first, then
// installs the handler before the pointer moves, so delivered holds the full sequence for a test.
// Tests that care just about the present state read app.Hint() instead.
class Hints : public test_support::HeadlessUi {
protected:
    std::vector<std::string> delivered;
    ui::Button* install = nullptr;
    ui::Button* readme = nullptr;

    void SetUp() override {
        HeadlessUi::SetUp();
        app.OnHint = [this](ui::Application& a) { delivered.push_back(a.Hint()); };
        install = &AddButton("Install", {49, 126, 200, 29});
        install->SetHint("Installs the product");
        readme = &AddButton("Readme", {49, 161, 200, 29});
        readme->SetHint("Shows the read-me file");
    }
};

TEST_F(Hints, TheHintFollowsThePointer) {
    // This button has no hint, so reaching it must deliver an empty text; otherwise the read-me
    // hint would stay.
    auto& plain = AddButton("Exit", {49, 266, 200, 29});
    sim.MoveMouseOnto(*install);
    sim.MoveMouse(form, {60, 130});  // still on Install: no new hint
    sim.MoveMouseOnto(*readme);
    sim.MoveMouseOnto(plain);
    sim.MoveMouseOnto(*install);
    sim.MoveMouseAway();
    EXPECT_EQ(delivered, (std::vector<std::string>{"Installs the product", "Shows the read-me file", "",
                                                   "Installs the product", ""}));
}

TEST_F(Hints, ADisabledControlStillShowsItsHint) {
    install->SetEnabled(false);
    sim.MoveMouseOnto(*install);
    EXPECT_EQ(app.Hint(), "Installs the product");
}

// After a click changes the page, the control now under the resting
// pointer gives the hint, without a move.
TEST_F(Hints, TheHintFollowsAPageChangeUnderTheRestingPointer) {
    // Has the same bounds as Install, so swapping the two in the click handler puts Back under a
    // pointer that never moved.
    auto& back = AddButton("Back", {49, 126, 200, 29});
    back.Hide();
    back.SetHint("Returns to the welcome page");
    install->OnClick = [&](ui::Control&) {
        install->Hide();
        back.Show();
    };
    sim.Click(*install);
    EXPECT_EQ(delivered.back(), "Returns to the welcome page");
}

TEST_F(Hints, ControlsHearThePointerComeAndGo) {
    std::vector<std::string> events;
    install->OnMouseEnter = [&](ui::Control&) { events.push_back("enter install"); };
    install->OnMouseLeave = [&](ui::Control&) { events.push_back("leave install"); };
    readme->OnMouseEnter = [&](ui::Control&) { events.push_back("enter readme"); };
    sim.MoveMouseOnto(*install);
    sim.MoveMouseOnto(*readme);
    // The old control hears the leave before the new one hears the enter.
    EXPECT_EQ(events, (std::vector<std::string>{"enter install", "leave install", "enter readme"}));
}

TEST_F(Hints, AFreedControlUnderThePointerLeavesNoTrace) {
    auto& status = form.Add<ui::Label>();
    status.SetCaption("A previous installation was found.");
    status.SetTop(100);
    status.SetHint("status");
    sim.MoveMouseOnto(status);
    form.Free(status);
    // The first move after the control is gone must not touch it. The point 1, 1 lies outside both
    // buttons, so no other hint can take its place.
    sim.MoveMouse(form, {1, 1});
    EXPECT_EQ(app.Hint(), "");
}

}  // namespace
