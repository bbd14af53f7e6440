// Every control is a window of its own whose text is its caption, placed
// where its control says; the same facts are read from real windows under
// Wine and from the headless records natively.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "tests/support/ui_backend.h"
#include "ui/picture_files.h"
#include "ui/ui.h"

namespace {

ui::Bitmap Square(ui::Color fill) {
    ui::Bitmap square(16, 16, fill);
    square.SetPixel(0, 15, ui::clWhite);  // the transparent corner
    return square;
}

// SetUp leaves the form hidden, so each test adds its controls first and calls Show itself where
// it needs the form on screen.
class UiWindows : public ::testing::Test {
protected:
    ui::Application app{test_support::MakeUiBackend()};
    ui::Backend& backend = app.GetBackend();
    ui::Form form{app};

    void SetUp() override {
        form.SetCaption("Cobblestow test form");
        form.SetClientSize(511, 302);
    }
};

TEST_F(UiWindows, EachControlIsAChildWindowWithItsCaptionAndPlace) {
    auto& label = form.Add<ui::Label>();
    label.SetTransparent(true);
    label.SetCaption("Publisher & Co");
    // Without this the ampersand would mark an accelerator; here it is an ordinary character of
    // the name.
    label.SetShowAccelChar(false);
    label.SetLeft(7);
    label.SetTop(7);
    auto& install = form.Add<ui::Button>();
    install.SetCaption("&Install");
    install.SetDefault(true);
    install.SetBounds(49, 126, 200, 29);
    auto& print = form.Add<ui::Button>();
    print.SetGlyph(Square(ui::clBlue));
    print.SetBounds(182, 266, 43, 29);
    auto& edit = form.Add<ui::Edit>();
    edit.SetText("C:\\Apps\\Tool");
    edit.SetBounds(170, 70, 299, 21);
    auto& memo = form.Add<ui::Memo>();
    memo.SetReadOnly(true);
    memo.SetText("The main program files.");
    memo.SetBounds(7, 190, 498, 56);
    auto& license = form.Add<ui::RichEdit>();
    // The window's text is what the markup renders: the font table and the bold switches vanish
    // and "Terms of use." remains.
    license.LoadFromString("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Terms of \\b use\\b0.\\par}");
    license.SetBounds(7, 7, 498, 238);
    // Hidden on purpose, as the tree below is disabled on purpose, so that the Visible and Enabled
    // checks in the loop also meet a false value.
    license.Hide();
    auto& details = form.Add<ui::CheckBox>();
    details.SetCaption("Details");
    details.SetChecked(true);
    details.SetBounds(161, 273, 120, 17);
    auto& tree = form.Add<ui::TreeView>();
    tree.AddChild(nullptr, "Program files");
    tree.SetBounds(7, 7, 498, 182);
    tree.SetEnabled(false);
    auto& icon = form.Add<ui::Image>();
    // The icon file is built in memory from a drawn square, so the test needs no picture on disk.
    icon.SetPicture(ui::Picture::Load("icon.ico", ui::IconFileOf(Square(ui::clRed))));
    icon.SetBounds(473, 7, 32, 32);
    auto& gauge = form.Add<ui::Gauge>();
    gauge.SetBounds(7, 83, 497, 20);
    gauge.SetProgress(40);

    // One row per control, with the window class behind it. Several controls share a class: the
    // check box is a "Button" like the push buttons, and the memo is an "Edit".
    struct Expected {
        ui::Control* control;
        const char* className;
        std::string text;
        bool isDefault;
    } expected[] = {
        {&label, "Static", "Publisher & Co", false},
        {&install, "Button", "&Install", true},
        {&print, "Button", "", false},
        {&edit, "Edit", "C:\\Apps\\Tool", false},
        {&memo, "Edit", "The main program files.", false},
        {&license, "RichEdit20A", "Terms of use.", false},
        {&details, "Button", "Details", false},
        {&tree, "SysTreeView32", "", false},
        {&icon, "Static", "", false},
        {&gauge, "msctls_progress32", "40%", false},
    };
    form.Show();
    // The count must equal the number of rows, so a control that got no window, or an extra
    // window, is noticed before the rows are compared.
    ASSERT_EQ(backend.InspectChildren(form).size(), std::size(expected));
    for (const Expected& e : expected) {
        ui::WindowFacts facts = backend.Inspect(*e.control);
        SCOPED_TRACE(e.text);
        EXPECT_EQ(facts.ClassName, e.className);
        // The window's text is cut to the expected length first: for "Terms of use." the first 13
        // characters are compared.
        EXPECT_EQ(facts.Text.substr(0, e.text.size()), e.text);  // a rich edit may add a line end
        EXPECT_EQ(facts.Bounds, e.control->BoundsRect());
        EXPECT_EQ(facts.Visible, e.control->Visible());
        EXPECT_EQ(facts.Enabled, e.control->Enabled());
        EXPECT_EQ(facts.Default, e.isDefault);
    }
    EXPECT_TRUE(backend.Inspect(details).Checked);
    EXPECT_EQ(backend.Inspect(install).Bounds, (ui::Rect{49, 126, 200, 29}));
    // The label was given only a left and a top, so its size comes from its own text. That depends
    // on the font, hence lower bounds instead of exact numbers.
    EXPECT_GT(label.Width(), 0);
    EXPECT_GE(label.Height(), 13);
}

TEST_F(UiWindows, TheFormHasTheClientAreaAndCaptionItWasGiven) {
    form.SetPosition(ui::poScreenCenter);
    form.Show();
    ui::WindowFacts facts = backend.Inspect(form);
    EXPECT_EQ(facts.ClassName, "CobblestowForm");
    EXPECT_EQ(facts.Text, "Cobblestow test form");
    // The size passed to SetClientSize is the inner area. The outer bounds include the frame, so
    // they are compared with what the form itself reports.
    EXPECT_EQ(facts.ClientSize, (ui::Size{511, 302}));
    EXPECT_EQ(facts.Bounds, form.BoundsRect());
    EXPECT_TRUE(facts.Visible);
    ui::Size screen = app.ScreenSize();
    // Centring halves the space left over in whole pixels: a form 520 wide on a screen 800 wide
    // would start at (800 - 520) / 2 = 140.
    EXPECT_EQ(form.Left(), (screen.Width - form.Width()) / 2);
    EXPECT_EQ(form.Top(), (screen.Height - form.Height()) / 2);
}

TEST_F(UiWindows, ChangesReachTheWindows) {
    auto& box = form.Add<ui::CheckBox>();
    auto& gauge = form.Add<ui::Gauge>();
    auto& label = form.Add<ui::Label>();
    form.Show();
    struct Case {
        const char* change;
        std::function<void()> apply;
        std::function<bool()> holds;
    } cases[] = {
        {"check", [&] { box.SetChecked(true); }, [&] { return backend.Inspect(box).Checked; }},
        {"uncheck", [&] { box.SetChecked(false); }, [&] { return !backend.Inspect(box).Checked; }},
        {"progress", [&] { gauge.SetProgress(73); }, [&] { return backend.Inspect(gauge).Text == "73%"; }},
        {"clamped", [&] { gauge.SetProgress(500); }, [&] { return backend.Inspect(gauge).Text == "100%"; }},
        {"hide", [&] { label.Hide(); }, [&] { return !backend.Inspect(label).Visible; }},
        {"disable", [&] { box.SetEnabled(false); }, [&] { return !backend.Inspect(box).Enabled; }},
        {"caption", [&] { label.SetCaption("Copying files"); },
         [&] { return backend.Inspect(label).Text == "Copying files"; }},
        {"move", [&] { label.SetBounds(7, 70, 90, 13); },
         [&] {
             return backend.Inspect(label).Bounds == ui::Rect{7, 70, 90, 13};
         }},
    };
    for (const Case& c : cases) {
        c.apply();
        EXPECT_TRUE(c.holds()) << c.change;
    }
}

// Windowed controls lie above labels and gauges, in tab order, and a label
// that hands the focus to an edit lies right above it.
TEST_F(UiWindows, StackingFollowsTheTabOrder) {
    // The controls are added in an order that differs from the expected one, so plain creation
    // order could not pass.
    auto& heading = form.Add<ui::Label>();
    heading.SetCaption("Heading");
    auto& second = form.Add<ui::Button>();
    second.SetCaption("Second");
    auto& first = form.Add<ui::Edit>();
    first.SetText("First");
    auto& caption = form.Add<ui::Label>();
    caption.SetCaption("&Name:");
    caption.SetFocusControl(&first);
    // Moves the edit ahead of the button added before it. Its label goes with it, which puts
    // "&Name:" and "First" before "Second".
    first.SetTabOrder(0);

    std::vector<std::string> texts;
    for (const ui::WindowFacts& facts : backend.InspectChildren(form)) texts.push_back(facts.Text);
    EXPECT_EQ(texts, (std::vector<std::string>{"&Name:", "First", "Second", "Heading"}));
}

// Enter presses the focused button, else the default one; that button is
// the one drawn as the default.
TEST_F(UiWindows, TheButtonEnterWouldPressIsDrawnAsTheDefault) {
    auto& now = form.Add<ui::Button>();
    now.SetCaption("Restart now");
    now.SetDefault(true);
    auto& later = form.Add<ui::Button>();
    later.SetCaption("Restart later");
    later.SetLeft(100);
    auto& edit = form.Add<ui::Edit>();
    edit.SetTop(50);
    form.Show();
    app.ProcessMessages();
    // Each row gives the control to focus and which button then looks like the default: later only
    // while it has the focus itself, now when either the edit or now is focused.
    struct Case {
        ui::Control* focus;
        bool nowDefault, laterDefault;
    } cases[] = {{&later, false, true}, {&edit, true, false}, {&now, true, false}};
    for (const Case& c : cases) {
        c.focus->SetFocus();
        app.ProcessMessages();
        EXPECT_EQ(backend.Inspect(now).Default, c.nowDefault) << c.focus->Caption();
        EXPECT_EQ(backend.Inspect(later).Default, c.laterDefault) << c.focus->Caption();
    }
}

TEST_F(UiWindows, TheCloseRequestRunsAfterTheClickHandlerReturns) {
    auto& exit = form.Add<ui::Button>();
    exit.SetCaption("Exit");
    exit.SetBounds(49, 266, 200, 29);
    bool visibleWhenHandlerReturned = false;
    // The visibility is recorded after the request is posted but still inside the handler; true
    // shows that posting only queues the close.
    exit.OnClick = [&](ui::Control&) {
        form.PostCloseRequest();
        visibleWhenHandlerReturned = form.Visible();
    };
    int closes = 0;
    form.OnClose = [&](ui::Form&) { ++closes; };
    form.Show();

    // Returns only after the queued close has run too, since the checks below follow without
    // processing any messages.
    backend.UserClick(exit);

    EXPECT_TRUE(visibleWhenHandlerReturned);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(form.Visible());
    EXPECT_TRUE(app.Terminated());  // the first form made is the main form
}

// Work inside a click lets paints through but no input: a click made
// meanwhile is gone for good, while the close request stays queued.
TEST_F(UiWindows, WorkInsideAHandlerDropsInputAndKeepsPostedRequests) {
    auto& install = form.Add<ui::Button>();
    install.SetCaption("Install");
    install.SetBounds(49, 126, 200, 29);
    auto& abort = form.Add<ui::Button>();
    abort.SetCaption("Abort");
    abort.SetBounds(399, 266, 106, 29);
    int aborts = 0;
    abort.OnClick = [&](ui::Control&) { ++aborts; };
    bool closedDuringWork = true;
    install.OnClick = [&](ui::Control&) {
        backend.PostUserClick(abort);
        form.PostCloseRequest();
        for (int piece = 0; piece < 3; ++piece) app.ProcessPaintMessages();
        closedDuringWork = !form.Visible();
    };
    form.Show();

    backend.UserClick(install);

    EXPECT_FALSE(closedDuringWork);
    EXPECT_EQ(aborts, 0);
    EXPECT_FALSE(form.Visible());
}

// A handler that made a window, taking a while, lets the input that came
// meanwhile reach the windows it was aimed at, in its order, before it
// shows the new one; posted requests still wait for the handler to return.
TEST_F(UiWindows, InputTakenInsideAHandlerGoesWhereItWasAimedAndPostedRequestsWait) {
    auto& browse = form.Add<ui::Button>();
    browse.SetCaption("...");
    browse.SetBounds(470, 70, 35, 21);
    auto& back = form.Add<ui::Button>();
    back.SetCaption("< Back");
    back.SetBounds(7, 266, 106, 29);
    std::vector<std::string> clicks;
    back.OnClick = [&](ui::Control&) { clicks.push_back("back"); };
    bool closedDuringWork = true;
    browse.OnClick = [&](ui::Control&) {
        clicks.push_back("browse");
        if (clicks.size() > 1) return;
        backend.PostUserClick(back);
        form.PostCloseRequest();
        backend.PostUserClick(back);
        app.ProcessInput();
        closedDuringWork = !form.Visible();
        clicks.push_back("shown");
    };
    form.Show();

    backend.UserClick(browse);

    EXPECT_EQ(clicks, (std::vector<std::string>{"browse", "back", "back", "shown"}));
    EXPECT_FALSE(closedDuringWork);
    EXPECT_FALSE(form.Visible());
}

// Work another thread posts runs on this one, from the message queue.
TEST_F(UiWindows, WorkPostedByAnotherThreadRunsOnThisOne) {
    form.Show();
    std::thread::id ranOn;
    std::thread worker([&] { app.Posted()->Post([&] { ranOn = std::this_thread::get_id(); }); });
    worker.join();
    for (int round = 0; round < 100 && ranOn == std::thread::id(); ++round) app.ProcessMessages();
    EXPECT_EQ(ranOn, std::this_thread::get_id());

    // After the application, a post is dropped and touches nothing.
    auto posted = app.Posted();
    posted->Close();
    EXPECT_FALSE(posted->Post([] { FAIL() << "ran after the end"; }));
}

#ifdef _WIN32
// Only real windows paint: the pump lets through the paint a change asked for.
TEST_F(UiWindows, WorkInsideAHandlerKeepsPainting) {
    int paints = 0;
    form.OnPaint = [&](ui::Form&, ui::Canvas&) { ++paints; };
    form.Show();
    app.ProcessMessages();
    int before = paints;
    form.SetColor(ui::clWhite);  // makes the window invalid
    app.ProcessPaintMessages();
    EXPECT_GT(paints, before);
}
#endif

}  // namespace
