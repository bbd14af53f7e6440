// The records the headless backend keeps for windows: what the real window
// would show, refreshed from the control whenever it reports a change.
#pragma once
#include <string>
#include <vector>

#include "ui/backend.h"
#include "ui/control.h"

namespace ui::headless {

class HeadlessBackend;
class HeadlessFormPeer;

class HeadlessPeer : public Peer {
public:
    HeadlessPeer(HeadlessBackend& backend, Control& control);
    ~HeadlessPeer() override;

    void Update(Property) override { Refresh(); }
    void Repaint() override {}
    void SetFocus() override {}

    Control& Model() const { return control_; }
    const WindowFacts& Facts() const { return facts_; }
    void Refresh();

protected:
    HeadlessBackend& backend_;
    Control& control_;

private:
    WindowFacts facts_;
    HeadlessFormPeer* form_ = nullptr;
};

class HeadlessFormPeer : public HeadlessPeer {
public:
    using HeadlessPeer::HeadlessPeer;

    Size FrameSize() override;
    void SetFocus() override;
    void PlaceChild(Control& child, Control* above) override;
    void PostCloseRequest() override;

    // Top of the z-order first.
    const std::vector<HeadlessPeer*>& Stack() const { return stack_; }
    void Join(HeadlessPeer& child) { stack_.push_back(&child); }
    void Leave(HeadlessPeer& child);

private:
    std::vector<HeadlessPeer*> stack_;
};

class HeadlessTreePeer : public HeadlessPeer {
public:
    using HeadlessPeer::HeadlessPeer;
    // A tree that takes the focus with nothing selected selects its first node.
    void SetFocus() override;
    TreeHit HitTest(Point at) const override;
    // What drawing the window asks of the tree: every node on screen whose
    // children are pending is decided.
    void Draw();
};

class HeadlessRichEditPeer : public HeadlessPeer {
public:
    using HeadlessPeer::HeadlessPeer;
    std::string PlainText() const override;
};

}  // namespace ui::headless
