#include "ui/headless/headless_peers.h"

#include <algorithm>

#include "ui/check_box.h"
#include "ui/form.h"
#include "ui/gauge.h"
#include "ui/headless/headless_backend.h"
#include "ui/headless/rtf_text.h"
#include "ui/headless/tree_geometry.h"
#include "ui/rich_edit.h"
#include "ui/window_class.h"

namespace ui::headless {

// The owner form must already have its peer, since a child joins that peer's stack here, at the
// bottom. For a form itself form_ stays null.
HeadlessPeer::HeadlessPeer(HeadlessBackend& backend, Control& control) : backend_(backend), control_(control) {
    facts_.ClassName = WindowClassOf(control.Kind());
    if (control.Kind() != ControlKind::Form) {
        form_ = static_cast<HeadlessFormPeer*>(control.Owner().GetPeer());
        form_->Join(*this);
    }
    Refresh();
}

// The stack holds raw pointers, so a child takes itself out before it goes; the form's peer must
// therefore outlive its children's.
HeadlessPeer::~HeadlessPeer() {
    if (form_) form_->Leave(*this);
    backend_.Forget(*this);
}

void HeadlessPeer::Refresh() {
    const Control& c = control_;
    switch (c.Kind()) {
        case ControlKind::Gauge: facts_.Text = static_cast<const Gauge&>(c).PercentText(); break;
        case ControlKind::RichEdit: facts_.Text = PlainText(); break;
        case ControlKind::Image: facts_.Text.clear(); break;
        default: facts_.Text = c.Caption(); break;
    }
    Dpi dpi = c.Owner().Dpi();
    facts_.Bounds = dpi.Scale(c.BoundsRect());
    facts_.ClientSize = {facts_.Bounds.Width, facts_.Bounds.Height};
    if (c.Kind() == ControlKind::Form) {
        // Placed on the screen at the system's dpi, as in ui/win32.
        const Form& form = static_cast<const Form&>(c);
        Dpi screen = backend_.SystemDpi();
        facts_.ClientSize = dpi.Scale(Size{form.ClientWidth(), form.ClientHeight()});
        Size frame = dpi.Scale(Size{form.Width() - form.ClientWidth(), form.Height() - form.ClientHeight()});
        facts_.Bounds = {screen.Scale(form.Left()), screen.Scale(form.Top()), facts_.ClientSize.Width + frame.Width,
                         facts_.ClientSize.Height + frame.Height};
    }
    facts_.Visible = c.Visible();
    facts_.Enabled = c.Enabled();
    facts_.Checked = c.Kind() == ControlKind::CheckBox && static_cast<const CheckBox&>(c).Checked();
    facts_.TabStop = c.IsWindowed() && c.TabStop();
}

// The border counts on both sides: 3 + 3 = 6 across, and 3 + 3 + 19 = 25 down.
Size HeadlessFormPeer::FrameSize() {
    // A single border of 3 pixels and a caption bar of 19.
    return static_cast<const Form&>(control_).BorderStyle() == bsNone ? Size{0, 0} : Size{6, 25};
}

void HeadlessFormPeer::SetFocus() { backend_.FormTookFocus(static_cast<Form&>(control_)); }

// Moves the child directly below the given control, or to the top when that is null. Taking the
// child out first avoids a second entry and must precede the search, as erasing shifts positions.
// With A, B, C stacked, placing C below A gives A, C, B. The control above must be in the stack
// and not be the child.
void HeadlessFormPeer::PlaceChild(Control& child, Control* above) {
    auto* peer = static_cast<HeadlessPeer*>(child.GetPeer());
    Leave(*peer);
    auto at = stack_.begin();
    if (above) at = std::find(stack_.begin(), stack_.end(), above->GetPeer()) + 1;
    stack_.insert(at, peer);
}

void HeadlessFormPeer::Leave(HeadlessPeer& child) {
    stack_.erase(std::remove(stack_.begin(), stack_.end(), &child), stack_.end());
}

void HeadlessFormPeer::PostCloseRequest() {
    Form& form = static_cast<Form&>(control_);
    // The posted call holds a reference to the form, not a copy, so the form must still exist when
    // it runs.
    backend_.Post(*this, [&form] { form.CloseRequestArrived(); });
}

void HeadlessTreePeer::SetFocus() {
    auto& tree = static_cast<TreeView&>(control_);
    if (!tree.Selected() && tree.GetFirstNode()) tree.SelectedByUser(tree.GetFirstNode());
}

TreeHit HeadlessTreePeer::HitTest(Point at) const { return TreeHitAt(static_cast<const TreeView&>(control_), at); }

// Deciding may add children (below collapsed nodes), so the rows are looked
// at again after each node.
void HeadlessTreePeer::Draw() {
    auto& tree = static_cast<TreeView&>(control_);
    if (!tree.Visible() || !tree.Owner().Visible()) return;
    for (bool decided = true; decided;) {
        decided = false;
        for (TreeNode* node : NodesOnScreen(tree)) {
            if (!node->ChildrenPending()) continue;
            // Settling must clear the node's pending state, or the outer loop would find the same
            // node again and never end.
            tree.SettleChildren(*node);
            decided = true;
            break;
        }
    }
}

std::string HeadlessRichEditPeer::PlainText() const {
    const auto& edit = static_cast<const RichEdit&>(control_);
    return edit.IsRichText() ? PlainTextOfRtf(edit.Content()) : edit.Content();
}

}  // namespace ui::headless
