// A top-level window: caption, icon, client size, border, background colour
// and paint handler, and the controls placed on it.
//
// Stacking: windowed controls lie above labels, images and gauges, in tab
// order (a label that moves the focus to a control lies right above it, so
// that its accelerator reaches it); the others lie below, the one made last on
// top. ControlAt finds controls in that order, disabled ones included, so that
// a disabled button still shows its hint.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "ui/canvas.h"
#include "ui/control.h"
#include "ui/picture.h"

namespace ui {

class Button;
class RowPane;

// bsDialog: a dialog's frame, with a caption and a close button only.
enum BorderStyle { bsSingle, bsNone, bsDialog };
enum BorderIconBits : unsigned { biSystemMenu = 1, biMinimize = 2 };
enum FormPosition { poDesigned, poScreenCenter };

class Form : public Control {
public:
    explicit Form(Application& app);
    ~Form() override;

    // A control made at run time, owned by the form.
    template <class T, class... Args>
    T& Add(Args&&... args) {
        auto control = std::make_unique<T>(*this, std::forward<Args>(args)...);
        T& result = *control;
        owned_.push_back(std::move(control));
        return result;
    }
    // Destroys a control made with Add.
    void Free(Control& control);

    // The resolution the window shows its controls at (ui/dpi.h): the
    // system's when the form is made, then the monitor's it is on.
    ui::Dpi Dpi() const { return dpi_; }

    int ClientWidth() const { return Width() - frame_.Width; }
    int ClientHeight() const { return Height() - frame_.Height; }
    void SetClientSize(int width, int height);

    ui::BorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(ui::BorderStyle style);
    unsigned BorderIcons() const { return borderIcons_; }
    void SetBorderIcons(unsigned icons);
    FormPosition Position() const { return position_; }
    void SetPosition(FormPosition position) { position_ = position; }
    ui::Color Color() const { return color_; }
    void SetColor(ui::Color color);
    const std::shared_ptr<const Picture>& Icon() const { return icon_; }
    void SetIcon(std::shared_ptr<const Picture> icon);
    // A window that stays behind `front` (none: an ordinary window): it has
    // no button in the task bar, shows without taking the activation from
    // the window that has it, and goes directly below `front` whenever its
    // place among the windows changes. Set before the window is shown.
    Form* StaysBehind() const { return front_; }
    void SetStaysBehind(Form* front);
    // A window that belongs to another one (a dialog to its program's main
    // window): it stays above its owner and has no button of its own in the
    // task bar.
    Form* OwnerForm() const { return ownerForm_; }
    void SetOwnerForm(Form* owner);

    // Showing runs OnShow first, then centres the window when asked and shows it.
    void SetVisible(bool visible) override;
    // Asks OnCloseQuery, runs OnClose and hides the window; closing the
    // application's main form terminates the application.
    void Close();
    // Shows the form and runs the program's messages until its modal result
    // is set (a button with a ModalResult, or Close: mrCancel); meanwhile
    // the program's other windows take no input. Hides the form again and
    // returns the result.
    ui::ModalResult ShowModal();
    bool Modal() const { return modal_; }
    ui::ModalResult GetModalResult() const { return modalResult_; }
    void SetModalResult(ui::ModalResult result) { modalResult_ = result; }

    // Posts the private close request (one above the first user message
    // number); Close runs when the queue delivers it, after the handler that
    // posted it has returned.
    void PostCloseRequest();

    // Paints the background: the form's colour, then OnPaint.
    virtual void Paint(Canvas& canvas);

    // The control with the focus, kept while the form is inactive; none
    // when nothing on the form has had it, or it was hidden, disabled or freed.
    Control* ActiveControl() const { return active_; }
    void SetActiveControl(Control* control);
    // What Enter and Escape press: the focused button if any, else the first
    // visible, enabled default button in tab order; the first cancel button.
    Button* DefaultButton() const;
    Button* CancelButton() const;

    const std::vector<Control*>& Controls() const { return controls_; }
    const std::vector<Control*>& TabList() const { return tabList_; }
    std::vector<Control*> ZOrder() const;
    // The topmost visible control at a point of the client area; the form
    // itself where there is none.
    Control& ControlAt(Point client);

    std::function<void(Form& sender)> OnShow;
    std::function<void(Form& sender)> OnActivate;
    std::function<void(Form& sender, bool& canClose)> OnCloseQuery;
    std::function<void(Form& sender)> OnClose;
    std::function<void(Form& sender, Canvas& canvas)> OnPaint;
    // The system announced a device change (WM_DEVICECHANGE: a drive
    // added or removed, a medium exchanged). When set, the hook takes the
    // message in the window's place: it is answered 0 and goes no further.
    std::function<void(Form& sender)> DeviceChangeHook;

    // Keyboard input in the rows of a pane (ui/row_pane.h) that are out of
    // view, for backends to call before they move the focus themselves: Tab
    // (or Shift+Tab) from `from` whose next tab stop is in such a row, or an
    // accelerator (Alt+letter) whose control is, scrolls the row into view.
    void RevealTabStop(Control& from, bool backwards);
    void RevealAccelerator(char letter);
    // The control an accelerator reaches: the next one after the focused
    // control, in z-order and round, whose caption marks the letter (a
    // label that hands the focus on, a button, a check box); scrolled-out
    // rows of panes count when `scrolledOut` is set. None when no control has it.
    Control* AcceleratorControl(char letter, bool scrolledOut) const;
    // The mouse wheel turned by `delta` (120 a notch, positive away from the
    // user) with the pointer at a client point: the pane under it scrolls.
    void MouseWheelArrived(Point client, int delta);

    // For backends.
    void FocusArrived(Control& control);
    void Activated();
    void CloseRequestArrived() { Close(); }
    // The window went to a monitor of another dpi: the form keeps its client
    // size in units, and every control shows its place, font and pictures
    // at the new dpi; controls sized to their text measure it again.
    void DpiChangedBySystem(ui::Dpi dpi);

private:
    friend class Control;
    friend class Label;
    friend class RowPane;
    // The pane that has the control in a row out of view, if any.
    RowPane* PaneHiding(const Control& control) const;
    bool CanTakeFocusShown(const Control& control) const;
    void Register(Control& control);
    void Unregister(Control& control);
    void Restack(Control& control);
    void MoveInTabOrder(Control& control, int position);
    void ControlLostUse(Control& control);
    void PropagateFont();
    void UpdateFrame();

    std::vector<std::unique_ptr<Control>> owned_;
    std::vector<Control*> controls_;  // in creation order
    std::vector<Control*> tabList_;
    std::vector<RowPane*> panes_;
    Control* active_ = nullptr;
    Size frame_;
    ui::Dpi dpi_;
    ui::BorderStyle borderStyle_ = bsSingle;
    unsigned borderIcons_ = biSystemMenu | biMinimize;
    FormPosition position_ = poDesigned;
    ui::Color color_ = clBtnFace;
    bool modal_ = false;
    ui::ModalResult modalResult_ = mrNone;
    std::shared_ptr<const Picture> icon_;
    Form* front_ = nullptr;
    Form* ownerForm_ = nullptr;
};

}  // namespace ui
