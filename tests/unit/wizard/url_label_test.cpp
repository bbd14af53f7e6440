// The link label: its colours follow the mouse, and a release over it opens
// its address (or its caption) with the window as owner.
#include <gtest/gtest.h>

#include "tests/unit/wizard/wizard_fixture.h"
#include "wizard/url_label.h"

namespace {

// Puts one link on the window and drives it through the simulated mouse. What a click opens lands
// in shell, and the label's font shows its state.
class UrlLabel : public wizard_test::WizardWindow {
protected:
    // The second argument supplies the owner window for the request; its value comes back in the
    // click test.
    wizard::TURLLabel& link = window.Add<wizard::TURLLabel>(shell, [](const ui::Form&) { return uintptr_t(0x1234); });
    ui::Point inside, outside{300, 200};

    void SetUp() override {
        WizardWindow::SetUp();
        // The caption comes first because SetBounds below takes over the width and height the
        // label has by then, and inside is computed from the result.
        link.SetCaption("Brindle Works");
        link.SetURL("http://brindle.example");
        link.SetBounds(100, 7, link.Width(), link.Height());
        inside = link.BoundsRect().Center();
    }
    ui::Color Color() const { return link.Font().Color; }
    size_t Opened() const { return shell.Requests().size(); }
};

TEST_F(UrlLabel, StartsAsDesigned) {
    // A second label, since SetUp has already changed the caption and address of link. It is not
    // clicked, so it needs no owner function.
    wizard::TURLLabel& fresh = window.Add<wizard::TURLLabel>(shell, nullptr);
    EXPECT_EQ(fresh.Caption(), "Click me!");
    EXPECT_EQ(fresh.ColorMoveOver(), 0xFF0000u);
    EXPECT_EQ(fresh.ColorClick(), 0x0000FFu);
    EXPECT_EQ(fresh.Cursor(), ui::crHandPoint);
    EXPECT_FALSE(fresh.URL().empty());
}

TEST_F(UrlLabel, AClickInsideOpensTheAddressWithTheWindowAsOwner) {
    sim.MoveMouse(window, inside);
    EXPECT_EQ(Color(), 0xFF0000u);
    sim.PressMouse(window, inside);
    EXPECT_EQ(Color(), 0x0000FFu);
    sim.ReleaseMouse(window, inside);
    // The mouse is still over the label after the release, so the colour goes back to that for
    // hovering and not to the plain one.
    EXPECT_EQ(Color(), 0xFF0000u);
    ASSERT_EQ(Opened(), 1u);
    const platform::OpenRequest& request = shell.Requests()[0];
    EXPECT_EQ(request.Verb, "open");
    EXPECT_EQ(request.Target, "http://brindle.example");
    EXPECT_EQ(request.Parameters, "");
    EXPECT_EQ(request.Folder, "");
    EXPECT_EQ(request.Owner, 0x1234u);
    sim.MoveMouseAway();
    EXPECT_EQ(Color(), ui::clWindowText);
}

TEST_F(UrlLabel, DraggingOutBeforeTheReleaseOpensNothing) {
    sim.PressMouse(window, inside);
    sim.MoveMouse(window, outside);
    // Leaving takes the colour away even while the button is held down.
    EXPECT_EQ(Color(), ui::clWindowText);
    sim.ReleaseMouse(window, outside);
    EXPECT_EQ(Color(), ui::clWindowText);
    EXPECT_EQ(Opened(), 0u);
    // Coming back afterwards gives the hover colour, which shows that the abandoned press has left
    // nothing behind.
    sim.MoveMouse(window, inside);
    EXPECT_EQ(Color(), 0xFF0000u);
}

// The release reaches the label wherever it happens; x and y are the
// label's own coordinates.
TEST_F(UrlLabel, TheRightAndBottomEdgesCountAsInside) {
    struct Release {
        int X, Y;
        bool Opens;
    };
    // Width and Height themselves still count as inside, unlike in the usual rectangle test, and
    // one pixel more does not. On the left and top, 0 is inside and -1 is outside.
    for (Release r :
         {Release{0, 0, true}, Release{link.Width(), link.Height(), true}, Release{link.Width() + 1, 0, false},
          Release{0, link.Height() + 1, false}, Release{-1, 0, false}, Release{0, -1, false}}) {
        // Requests pile up over the loop, so each release is judged by how many it added.
        size_t before = Opened();
        // The handlers are called directly, which allows a release at exact coordinates, even
        // outside the label.
        link.MouseDown(ui::mbLeft, 0, 1, 1);
        link.MouseUp(ui::mbLeft, 0, r.X, r.Y);
        EXPECT_EQ(Opened() - before, r.Opens ? 1u : 0u) << r.X << "," << r.Y;
    }
}

TEST_F(UrlLabel, WithoutAnAddressTheCaptionIsOpened) {
    link.SetURL("");
    link.SetCaption("http://brindle.example/news");
    // The centre is taken anew because the longer caption may have changed the label's size since
    // SetUp computed inside.
    sim.PressMouse(window, link.BoundsRect().Center());
    sim.ReleaseMouse(window, link.BoundsRect().Center());
    ASSERT_EQ(Opened(), 1u);
    EXPECT_EQ(shell.Requests()[0].Target, "http://brindle.example/news");
}

}  // namespace
