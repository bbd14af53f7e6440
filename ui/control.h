// The common part of every widget: its place, visibility, caption, hint,
// font, cursor, focus and input events. The widget holds the state; its peer
// (see ui/backend.h) mirrors it on the screen or in memory and delivers the
// user's input to the virtual input methods, whose default behaviour is to
// call the matching On... handler. Descendants override them to change how a
// control reacts (a link label reacts to the mouse by itself).
//
// Controls are placed on a form: either members of a form class, constructed
// with the form (`ui::Button BtnInstall{*this};`), or made at run time with
// `form.Add<ui::Label>()`, which the form owns and `form.Free()` destroys.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "ui/backend.h"
#include "ui/font.h"
#include "ui/geometry.h"
#include "ui/keys.h"

namespace ui {

class Application;
class Form;
class Control;

using NotifyEvent = std::function<void(Control& sender)>;
using MouseEvent = std::function<void(Control& sender, MouseButton button, ShiftState shift, int x, int y)>;
using MouseMoveEvent = std::function<void(Control& sender, ShiftState shift, int x, int y)>;
using KeyEvent = std::function<void(Control& sender, Key& key, ShiftState shift)>;
using KeyPressEvent = std::function<void(Control& sender, char& key)>;

class Control {
public:
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    ControlKind Kind() const { return kind_; }
    Application& App() const { return app_; }
    // The form the control is placed on; a form is its own.
    Form& Owner() const { return *form_; }
    Peer* GetPeer() const { return peer_.get(); }

    int Left() const { return bounds_.Left; }
    int Top() const { return bounds_.Top; }
    int Width() const { return bounds_.Width; }
    int Height() const { return bounds_.Height; }
    const Rect& BoundsRect() const { return bounds_; }
    void SetLeft(int left) { SetBounds(left, Top(), Width(), Height()); }
    void SetTop(int top) { SetBounds(Left(), top, Width(), Height()); }
    void SetWidth(int width) { SetBounds(Left(), Top(), width, Height()); }
    void SetHeight(int height) { SetBounds(Left(), Top(), Width(), height); }
    void SetBounds(int left, int top, int width, int height);

    bool Visible() const { return visible_; }
    virtual void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);

    // Caption and Text are the same property, under the name each kind of
    // control is known by (a label's Caption, an edit's Text).
    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption);
    const std::string& Text() const { return caption_; }
    void SetText(std::string text) { SetCaption(std::move(text)); }

    const std::string& Hint() const { return hint_; }
    void SetHint(std::string hint) { hint_ = std::move(hint); }

    // A control starts with its form's font and follows it while ParentFont
    // is set; SetFont clears ParentFont, SetParentFont(true) takes the form's
    // font again.
    const ui::Font& Font() const { return font_; }
    void SetFont(ui::Font font);
    bool ParentFont() const { return parentFont_; }
    void SetParentFont(bool parentFont);

    CursorShape Cursor() const { return cursor_; }
    void SetCursor(CursorShape cursor) { cursor_ = cursor; }

    // Windowed controls (edits, buttons, check boxes, tree views) take the
    // focus and have a place in their form's tab order; labels, images and
    // gauges do not.
    bool IsWindowed() const;
    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool tabStop);
    int TabOrder() const;
    void SetTabOrder(int position);

    bool Focused() const;
    // Visible and enabled, on a form that is visible.
    bool CanFocus() const;
    void SetFocus();
    // Paints the control at once.
    void Repaint();

    NotifyEvent OnClick;
    NotifyEvent OnMouseEnter;
    NotifyEvent OnMouseLeave;
    MouseEvent OnMouseDown;
    MouseEvent OnMouseUp;
    MouseMoveEvent OnMouseMove;
    KeyEvent OnKeyDown;
    KeyPressEvent OnKeyPress;

    // Input as the backends deliver it; x and y are in the control's client
    // coordinates (outside it while it holds the mouse after a press).
    virtual void Click();
    virtual void MouseEnter();
    virtual void MouseLeave();
    virtual void MouseDown(MouseButton button, ShiftState shift, int x, int y);
    virtual void MouseUp(MouseButton button, ShiftState shift, int x, int y);
    virtual void MouseMove(ShiftState shift, int x, int y);
    virtual void KeyDown(Key& key, ShiftState shift);
    virtual void KeyPress(char& key);

    // For backends: the window was moved or sized by the system or the user;
    // the user changed the text (of an edit).
    void BoundsChangedBySystem(const Rect& bounds) { bounds_ = bounds; }
    void CaptionChangedByUser(std::string caption);

protected:
    Control(Form& owner, ControlKind kind, Size initialSize);
    // For Form, which is its own owner.
    Control(Application& app, ControlKind kind);

    // Makes the peer; every concrete control calls it at the end of its
    // constructor, when its defaults are set.
    void CreatePeer();
    void Changed(Property what) {
        if (peer_) peer_->Update(what);
    }
    // Sizes the control to its content, for kinds that do; called when the
    // caption or font changes.
    virtual void AdjustSize() {}
    virtual void CaptionChanged() {}

private:
    friend class Form;
    void TakeParentFont(const ui::Font& font);
    // The form's dpi changed: measure again, then show everything anew.
    void ShowAtNewDpi();

    Application& app_;
    Form* form_;
    ControlKind kind_;
    std::unique_ptr<Peer> peer_;
    Rect bounds_;
    bool visible_ = true;
    bool enabled_ = true;
    bool tabStop_ = false;
    bool parentFont_ = true;
    std::string caption_;
    std::string hint_;
    ui::Font font_;
    CursorShape cursor_ = crDefault;
};

}  // namespace ui
