#include "ui/control.h"

#include <algorithm>

#include "ui/application.h"
#include "ui/form.h"

namespace ui {

Control::Control(Form& owner, ControlKind kind, Size initialSize)
    : app_(owner.App()),
      form_(&owner),
      kind_(kind),
      bounds_{0, 0, initialSize.Width, initialSize.Height},
      font_(owner.Font()) {
    tabStop_ = IsWindowed();
    owner.Register(*this);
}

Control::Control(Application& app, ControlKind kind) : app_(app), form_(nullptr), kind_(kind) {}

Control::~Control() {
    peer_.reset();  // the window goes first, while the control is still known
    app_.ControlDestroyed(*this);
    // A form is not in its own lists, and its Form part is already destroyed here.
    if (kind_ != ControlKind::Form) form_->Unregister(*this);
}

void Control::CreatePeer() {
    peer_ = app_.GetBackend().CreatePeer(*this);
    // Restack does nothing without a peer, so it has to follow the line above.
    if (kind_ != ControlKind::Form) form_->Restack(*this);
}

void Control::SetBounds(int left, int top, int width, int height) {
    // Negative sizes become 0: a width of -3 is stored as 0, while left and top may be negative.
    Rect bounds{left, top, std::max(width, 0), std::max(height, 0)};
    if (bounds == bounds_) return;
    bounds_ = bounds;
    Changed(Property::Bounds);
}

void Control::SetVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    Changed(Property::Visible);
    // A hidden control cannot stay the form's active control; showing it again does not give that
    // back.
    if (!visible && kind_ != ControlKind::Form) form_->ControlLostUse(*this);
}

void Control::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    Changed(Property::Enabled);
    if (!enabled && kind_ != ControlKind::Form) form_->ControlLostUse(*this);
}

void Control::SetCaption(std::string caption) {
    if (caption == caption_) return;
    caption_ = std::move(caption);
    Changed(Property::Caption);
    AdjustSize();
    CaptionChanged();
}

// Unlike SetCaption this sends the peer no caption update, since the text came from there; the
// resize and CaptionChanged still happen.
void Control::CaptionChangedByUser(std::string caption) {
    if (caption == caption_) return;
    caption_ = std::move(caption);
    AdjustSize();
    CaptionChanged();
}

void Control::SetFont(ui::Font font) {
    // Cleared before the comparison, so setting a font equal to the present one still detaches the
    // control from the form's font.
    parentFont_ = false;
    if (font == font_) return;
    font_ = std::move(font);
    Changed(Property::Font);
    AdjustSize();
    if (kind_ == ControlKind::Form) static_cast<Form*>(this)->PropagateFont();
}

void Control::SetParentFont(bool parentFont) {
    parentFont_ = parentFont;
    if (parentFont && kind_ != ControlKind::Form) TakeParentFont(form_->Font());
}

void Control::TakeParentFont(const ui::Font& font) {
    if (!parentFont_ || font == font_) return;
    font_ = font;
    Changed(Property::Font);
    AdjustSize();
}

void Control::ShowAtNewDpi() {
    AdjustSize();
    for (Property what : {Property::Bounds, Property::Font, Property::Appearance, Property::Picture, Property::Images})
        Changed(what);
}

bool Control::IsWindowed() const {
    switch (kind_) {
        case ControlKind::Button:
        case ControlKind::CheckBox:
        case ControlKind::Edit:
        case ControlKind::Memo:
        case ControlKind::RichEdit:
        case ControlKind::TreeView: return true;
        default: return false;
    }
}

void Control::SetTabStop(bool tabStop) {
    if (tabStop == tabStop_) return;
    tabStop_ = tabStop;
    Changed(Property::Appearance);
}

int Control::TabOrder() const {
    const auto& list = form_->TabList();
    auto found = std::find(list.begin(), list.end(), this);
    // -1 for a control outside the tab order, such as a label.
    return found == list.end() ? -1 : int(found - list.begin());
}

void Control::SetTabOrder(int position) {
    if (IsWindowed()) form_->MoveInTabOrder(*this, position);
}

bool Control::Focused() const { return kind_ != ControlKind::Form && form_->ActiveControl() == this; }

bool Control::CanFocus() const { return visible_ && enabled_ && (kind_ == ControlKind::Form || form_->Visible()); }

void Control::SetFocus() {
    if (kind_ == ControlKind::Form) {
        if (peer_) peer_->SetFocus();
        return;
    }
    form_->SetActiveControl(this);
}

void Control::Repaint() {
    if (peer_) peer_->Repaint();
}

// A handler may give the control another handler (Back is re-wired by the
// page it leads to): the one running is a copy, alive to its end.
void Control::Click() {
    if (!OnClick) return;
    NotifyEvent handler = OnClick;
    handler(*this);
}

void Control::MouseEnter() {
    if (OnMouseEnter) OnMouseEnter(*this);
}

void Control::MouseLeave() {
    if (OnMouseLeave) OnMouseLeave(*this);
}

void Control::MouseDown(MouseButton button, ShiftState shift, int x, int y) {
    if (OnMouseDown) OnMouseDown(*this, button, shift, x, y);
}

void Control::MouseUp(MouseButton button, ShiftState shift, int x, int y) {
    if (OnMouseUp) OnMouseUp(*this, button, shift, x, y);
}

void Control::MouseMove(ShiftState shift, int x, int y) {
    if (OnMouseMove) OnMouseMove(*this, shift, x, y);
}

// The key goes by reference, so a handler's change to it reaches the caller.
void Control::KeyDown(Key& key, ShiftState shift) {
    if (OnKeyDown) OnKeyDown(*this, key, shift);
}

void Control::KeyPress(char& key) {
    if (OnKeyPress) OnKeyPress(*this, key);
}

}  // namespace ui
