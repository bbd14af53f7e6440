#include "ui/form.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "base/accelerator.h"
#include "base/errors.h"
#include "ui/application.h"
#include "ui/button.h"
#include "ui/label.h"
#include "ui/row_pane.h"

namespace ui {

namespace {

void Erase(std::vector<Control*>& list, const Control& control) {
    list.erase(std::remove(list.begin(), list.end(), &control), list.end());
}

bool IsUsable(const Control& control) { return control.Visible() && control.Enabled(); }

// The windowed control a label hands its accelerator to, when it has one.
Control* FocusTarget(const Control& control) {
    if (control.Kind() != ControlKind::Label) return nullptr;
    Control* target = static_cast<const Label&>(control).FocusControl();
    return target && target->IsWindowed() ? target : nullptr;
}

}  // namespace

Form::Form(Application& app) : Control(app, ControlKind::Form) {
    form_ = this;
    visible_ = false;
    bounds_ = {0, 0, 320, 240};
    dpi_ = app.GetBackend().SystemDpi();
    CreatePeer();
    if (int shown = GetPeer()->WindowDpi(); shown > 0) dpi_ = ui::Dpi(shown);
    UpdateFrame();
    app.FormCreated(*this);
}

// Owned controls go while the form's lists still exist, because each one's destructor calls
// Unregister.
Form::~Form() {
    while (!owned_.empty()) owned_.pop_back();  // the last made first
    for (Form* other : App().Forms())
        if (other->front_ == this) other->front_ = nullptr;
    App().FormDestroyed(*this);
}

void Form::Free(Control& control) {
    auto found = std::find_if(owned_.begin(), owned_.end(), [&](const auto& p) { return p.get() == &control; });
    if (found == owned_.end()) throw std::invalid_argument("only a control made with Form::Add can be freed");
    owned_.erase(found);
}

void Form::SetClientSize(int width, int height) {
    SetBounds(Left(), Top(), width + frame_.Width, height + frame_.Height);
}

void Form::UpdateFrame() {
    // Read before frame_ changes, so the client area keeps its size and the window's outer size
    // takes up the difference.
    Size client{ClientWidth(), ClientHeight()};
    frame_ = GetPeer() ? GetPeer()->FrameSize() : Size{};
    SetClientSize(client.Width, client.Height);
}

void Form::DpiChangedBySystem(ui::Dpi dpi) {
    if (dpi == dpi_) return;
    Size client{ClientWidth(), ClientHeight()};
    dpi_ = dpi;
    frame_ = GetPeer()->FrameSize();
    bounds_.Width = client.Width + frame_.Width;
    bounds_.Height = client.Height + frame_.Height;
    Changed(Property::Bounds);
    Changed(Property::Picture);
    for (Control* c : controls_) c->ShowAtNewDpi();
}

void Form::SetBorderStyle(ui::BorderStyle style) {
    if (style == borderStyle_) return;
    Size client{ClientWidth(), ClientHeight()};
    borderStyle_ = style;
    Changed(Property::Appearance);
    // Asked after the update, so that the peer can answer for the new style.
    frame_ = GetPeer()->FrameSize();
    SetClientSize(client.Width, client.Height);
}

void Form::SetBorderIcons(unsigned icons) {
    if (icons == borderIcons_) return;
    borderIcons_ = icons;
    Changed(Property::Appearance);
}

void Form::SetColor(ui::Color color) {
    if (color == color_) return;
    color_ = color;
    Changed(Property::Appearance);
}

void Form::SetIcon(std::shared_ptr<const Picture> icon) {
    if (icon && icon->Kind() != pkIcon)
        throw EInvalidGraphic("The picture " + icon->Name() + " is not an icon and cannot be a window's icon.");
    icon_ = std::move(icon);
    Changed(Property::Picture);
}

void Form::SetStaysBehind(Form* front) {
    if (front == this) throw std::invalid_argument("a window cannot stay behind itself");
    front_ = front;
    Changed(Property::Appearance);
}

void Form::SetOwnerForm(Form* owner) {
    if (owner == this) throw std::invalid_argument("a window cannot belong to itself");
    ownerForm_ = owner;
    Changed(Property::Appearance);
}

void Form::SetVisible(bool visible) {
    if (visible == Visible()) return;
    if (visible) {
        // Runs while Visible() is still false and before centring, so a size set in the handler
        // counts: a width of 320 on a screen 800 wide gives a left of 240.
        if (OnShow) OnShow(*this);
        if (position_ == poScreenCenter) {
            Size screen = App().ScreenSize();
            SetBounds((screen.Width - Width()) / 2, (screen.Height - Height()) / 2, Width(), Height());
        }
    }
    Control::SetVisible(visible);
}

void Form::Close() {
    bool canClose = true;
    if (OnCloseQuery) OnCloseQuery(*this, canClose);
    if (!canClose) return;
    if (OnClose) OnClose(*this);
    // ShowModal does the hiding; here only the result is recorded.
    if (modal_) {
        modalResult_ = mrCancel;
        return;
    }
    Hide();
    if (App().MainForm() == this) App().Terminate();
}

ModalResult Form::ShowModal() {
    // modal_ is tested too, because a form hidden during its modal run is still in it.
    if (Visible() || modal_) throw base::Exception("The window \"" + Caption() + "\" is already shown.");
    modalResult_ = mrNone;
    modal_ = true;
    // A destructor does the clean-up, so the form is hidden and modal_ cleared even when the modal
    // loop throws.
    struct EndModal {
        Form& form;
        ~EndModal() {
            form.Hide();
            form.modal_ = false;
        }
    } ending{*this};
    Show();
    App().GetBackend().RunModal(*this);
    if (modalResult_ == mrNone) modalResult_ = mrCancel;
    return modalResult_;
}

void Form::PostCloseRequest() { GetPeer()->PostCloseRequest(); }

void Form::Paint(Canvas& canvas) {
    canvas.FillRect({0, 0, ClientWidth(), ClientHeight()}, color_);
    if (OnPaint) OnPaint(*this, canvas);
}

void Form::SetActiveControl(Control* control) {
    if (control && (control == this || &control->Owner() != this || !control->IsWindowed()))
        throw std::invalid_argument("only a windowed control of this form can take its focus");
    if (control)
        if (RowPane* pane = PaneHiding(*control)) pane->ScrollIntoView(*control);
    if (control && !IsUsable(*control))
        throw base::Exception("Cannot give the focus to the hidden or disabled control \"" + control->Caption() +
                              "\".");
    active_ = control;
    if (control && control->GetPeer()) control->GetPeer()->SetFocus();
}

Button* Form::DefaultButton() const {
    // A focused button wins over Default; otherwise the first match in tab order does.
    if (active_ && active_->Kind() == ControlKind::Button && IsUsable(*active_)) return static_cast<Button*>(active_);
    for (Control* c : tabList_)
        if (c->Kind() == ControlKind::Button && IsUsable(*c) && static_cast<Button*>(c)->Default())
            return static_cast<Button*>(c);
    return nullptr;
}

Button* Form::CancelButton() const {
    for (Control* c : tabList_)
        if (c->Kind() == ControlKind::Button && IsUsable(*c) && static_cast<Button*>(c)->Cancel())
            return static_cast<Button*>(c);
    return nullptr;
}

std::vector<Control*> Form::ZOrder() const {
    std::vector<Control*> order;
    order.reserve(controls_.size());
    for (Control* windowed : tabList_) {
        for (Control* c : controls_)
            if (FocusTarget(*c) == windowed) order.push_back(c);
        order.push_back(windowed);
    }
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it)
        if (!(*it)->IsWindowed() && !FocusTarget(**it)) order.push_back(*it);
    return order;
}

Control& Form::ControlAt(Point client) {
    for (Control* c : ZOrder())
        if (c->Visible() && c->BoundsRect().Contains(client)) return *c;
    return *this;
}

void Form::FocusArrived(Control& control) {
    if (RowPane* pane = PaneHiding(control)) pane->ScrollIntoView(control);
    active_ = &control;
}

RowPane* Form::PaneHiding(const Control& control) const {
    for (RowPane* pane : panes_)
        if (pane->ScrolledOut(control)) return pane;
    return nullptr;
}

// Could take the focus once its row were shown.
bool Form::CanTakeFocusShown(const Control& control) const {
    return control.Enabled() && Visible() && (control.Visible() || PaneHiding(control));
}

void Form::RevealTabStop(Control& from, bool backwards) {
    auto at = std::find(tabList_.begin(), tabList_.end(), &from);
    if (at == tabList_.end()) return;
    size_t start = size_t(at - tabList_.begin()), count = tabList_.size();
    for (size_t step = 1; step <= count; ++step) {
        Control* candidate = tabList_[backwards ? (start + count - step) % count : (start + step) % count];
        if (!candidate->TabStop() || !CanTakeFocusShown(*candidate)) continue;
        if (RowPane* pane = PaneHiding(*candidate)) pane->ScrollIntoView(*candidate);
        return;
    }
}

Control* Form::AcceleratorControl(char letter, bool scrolledOut) const {
    char wanted = char(std::toupper(static_cast<unsigned char>(letter)));
    if (!wanted) return nullptr;
    std::vector<Control*> order = ZOrder();
    auto at = active_ ? std::find(order.begin(), order.end(), active_) : order.end();
    size_t start = at == order.end() ? 0 : size_t(at - order.begin()), count = order.size();
    for (size_t step = 0; step < count; ++step) {
        Control* c = order[(start + step) % count];
        bool reachable = c->Enabled() && (c->Visible() || (scrolledOut && PaneHiding(*c)));
        if (!reachable || base::AcceleratorOf(c->Caption()) != wanted) continue;
        bool takesIt = c->Kind() == ControlKind::Button || c->Kind() == ControlKind::CheckBox ||
                       (FocusTarget(*c) && static_cast<Label*>(c)->ShowAccelChar());
        if (takesIt) return c;
    }
    return nullptr;
}

void Form::RevealAccelerator(char letter) {
    Control* control = AcceleratorControl(letter, true);
    if (!control) return;
    if (RowPane* pane = PaneHiding(*control)) pane->ScrollIntoView(*control);
}

void Form::MouseWheelArrived(Point client, int delta) {
    for (RowPane* pane : panes_)
        if (pane->Area().Contains(client)) {
            pane->TurnWheel(delta);
            return;
        }
}

void Form::Activated() {
    if (OnActivate) OnActivate(*this);
}

void Form::Register(Control& control) {
    controls_.push_back(&control);
    if (control.IsWindowed()) tabList_.push_back(&control);
}

void Form::Unregister(Control& control) {
    Erase(controls_, control);
    Erase(tabList_, control);
    ControlLostUse(control);
    // Labels must not keep a pointer to the destroyed control. It was erased above, so the loop
    // never casts the control itself, whose Label part would be gone.
    for (Control* c : controls_)
        if (c->Kind() == ControlKind::Label && static_cast<Label*>(c)->focusControl_ == &control)
            static_cast<Label*>(c)->focusControl_ = nullptr;
}

void Form::Restack(Control& control) {
    if (!GetPeer() || !control.GetPeer()) return;
    std::vector<Control*> order = ZOrder();
    auto at = std::find(order.begin(), order.end(), &control);
    if (at == order.end()) return;
    GetPeer()->PlaceChild(control, at == order.begin() ? nullptr : *(at - 1));
}

void Form::MoveInTabOrder(Control& control, int position) {
    Erase(tabList_, control);
    // Counted without the control itself: in A, B, C, moving A to 1 gives B, A, C, and 99 is cut
    // to 2, the end.
    position = std::clamp(position, 0, int(tabList_.size()));
    tabList_.insert(tabList_.begin() + position, &control);
    // Labels first, since the control is then placed relative to the last of them.
    for (Control* c : controls_)
        if (FocusTarget(*c) == &control) Restack(*c);
    Restack(control);
}

void Form::ControlLostUse(Control& control) {
    if (active_ == &control) active_ = nullptr;
}

void Form::PropagateFont() {
    for (Control* c : controls_) c->TakeParentFont(Font());
}

}  // namespace ui
