// Keys reach the focused control's handlers first; those it leaves do what
// they do in a dialog: Enter presses the default button, Escape the cancel
// button, Tab moves the focus in tab order.
#include <gtest/gtest.h>

#include "tests/support/ui_backend.h"
#include "ui/ui.h"

namespace {

// The controls are added in the order now, later, folder, notes, and Tab follows that order. Both
// buttons share one handler that appends the caption, so pressed tells which button was pressed
// and in what order.
class UiKeys : public ::testing::Test {
protected:
    ui::Application app{test_support::MakeUiBackend()};
    ui::Backend& backend = app.GetBackend();
    ui::Form form{app};
    ui::Button& now = form.Add<ui::Button>();
    ui::Button& later = form.Add<ui::Button>();
    ui::Edit& folder = form.Add<ui::Edit>();
    ui::Memo& notes = form.Add<ui::Memo>();
    std::vector<std::string> pressed;

    void SetUp() override {
        form.SetClientSize(511, 302);
        now.SetCaption("Restart now");
        now.SetDefault(true);
        now.SetBounds(129, 175, 120, 29);
        later.SetCaption("Restart later");
        later.SetCancel(true);
        later.SetBounds(262, 175, 120, 29);
        folder.SetBounds(170, 70, 299, 21);
        notes.SetBounds(7, 7, 150, 56);
        // Without this the memo would take Enter as a line break and the default button would not
        // be pressed from it.
        notes.SetWantReturns(false);
        for (ui::Button* b : {&now, &later}) b->OnClick = [this](ui::Control& c) { pressed.push_back(c.Caption()); };
        form.Show();
        app.ProcessMessages();
    }
};

TEST_F(UiKeys, EnterAndEscapePressTheDefaultAndCancelButtons) {
    backend.UserKey(folder, ui::vkReturn);
    backend.UserKey(notes, ui::vkReturn);
    backend.UserKey(folder, ui::vkEscape);
    backend.UserKey(later, ui::vkReturn);  // a focused button answers Enter itself
    EXPECT_EQ(pressed, (std::vector<std::string>{"Restart now", "Restart now", "Restart later", "Restart later"}));
}

TEST_F(UiKeys, AConsumedKeyGoesNoFurther) {
    std::vector<ui::Key> seen;
    notes.OnKeyDown = [&](ui::Control&, ui::Key& key, ui::ShiftState) {
        seen.push_back(key);
        // The key is passed by reference; setting it to vkNone marks it as consumed. Otherwise
        // Enter would press now and Escape would press later.
        key = ui::vkNone;
    };
    backend.UserKey(notes, ui::vkReturn);
    backend.UserKey(notes, ui::vkEscape);
    EXPECT_EQ(seen, (std::vector<ui::Key>{ui::vkReturn, ui::vkEscape}));
    EXPECT_TRUE(pressed.empty());
}

TEST_F(UiKeys, TabMovesTheFocusAndTheDefaultLookFollows) {
    backend.UserKey(now, ui::vkTab);
    EXPECT_TRUE(later.Focused());
    // The default look moves to a focused button, although now remains the button set as default.
    // Once the focus reaches the edit, which is no button, the look returns to now.
    EXPECT_TRUE(backend.Inspect(later).Default);
    EXPECT_FALSE(backend.Inspect(now).Default);
    backend.UserKey(later, ui::vkTab);
    EXPECT_TRUE(folder.Focused());
    EXPECT_TRUE(backend.Inspect(now).Default);
    EXPECT_FALSE(backend.Inspect(later).Default);
}

}  // namespace
