// A label descendant that reacts to the mouse by itself, as a link does:
// the press takes the mouse, so the release reaches the label wherever it
// happens, and entering and leaving are heard while the button is down.
#include <gtest/gtest.h>

#include "tests/unit/ui/headless_fixture.h"

namespace {

class Link : public ui::Label {
public:
    explicit Link(ui::Form& owner) : Label(owner) { SetCursor(ui::crHandPoint); }
    std::vector<std::string> events;
    int opened = 0;

    void MouseEnter() override { events.push_back("enter"); }
    void MouseLeave() override { events.push_back("leave"); }
    void MouseDown(ui::MouseButton, ui::ShiftState, int, int) override { events.push_back("down"); }
    void MouseUp(ui::MouseButton, ui::ShiftState, int x, int y) override {
        bool inside = x >= 0 && y >= 0 && x <= Width() && y <= Height();
        events.push_back(inside ? "up inside" : "up outside");
        if (inside) ++opened;
    }
};

class LinkLabel : public test_support::HeadlessUi {
protected:
    Link& link = form.Add<Link>();
    void SetUp() override {
        HeadlessUi::SetUp();
        link.SetCaption("Halcyra Software");
        link.SetBounds(100, 7, link.Width(), link.Height());
    }
};

TEST_F(LinkLabel, AReleaseInsideOpensAndOneOutsideDoesNot) {
    ui::Point inside = link.BoundsRect().Center(), outside{300, 200};
    sim.PressMouse(form, inside);
    sim.ReleaseMouse(form, inside);
    sim.PressMouse(form, inside);
    sim.MoveMouse(form, outside);
    sim.ReleaseMouse(form, outside);
    sim.MoveMouse(form, inside);
    EXPECT_EQ(link.opened, 1);
    EXPECT_EQ(link.events,
              (std::vector<std::string>{"enter", "down", "up inside", "down", "leave", "up outside", "enter"}));
}

}  // namespace
