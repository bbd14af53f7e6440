// The widget layer in memory, for native tests and for trying a package
// without Windows. Every window is a record of what the real one would show
// (class name, text, place, state), readable with Inspect; text is measured
// with a fixed metric (text_metric.h); message boxes are answered by a script.
//
// Acting as the user goes through a queue, like input on Windows: an action
// queues its input and then processes the queue, delivering every event
// through the application's one catch point; posted requests (the close
// request) wait in the same queue. The mouse pointer's place is remembered,
// and after each round the control under it is looked up again, as the
// message loop does when it falls idle.
#pragma once
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ui/backend.h"
#include "ui/edit.h"
#include "ui/keys.h"
#include "ui/scroll_bar.h"
#include "ui/tree_view.h"

namespace ui::headless {

class HeadlessPeer;
class HeadlessFormPeer;

// A test asked for something a user could not do (click a hidden button,
// type into a read-only edit).
class SimulationError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

using MessageBoxScript = std::function<ModalResult(const MessageBoxRequest& request)>;

struct ShownMessageBox {
    MessageBoxRequest Request;
    ModalResult Answer = mrNone;
};

// A script that gives the answers in order; once they are used up, every
// further box is answered with its first button, as pressing Enter would.
MessageBoxScript AnswerInOrder(std::vector<ModalResult> answers);

class HeadlessBackend : public Backend {
public:
    HeadlessBackend();
    ~HeadlessBackend() override;

    // Backend.
    void Attach(Application& app) override { app_ = &app; }
    std::unique_ptr<Peer> CreatePeer(Control& control) override;
    Size TextExtent(const Font& font, std::string_view line, Dpi dpi) override;
    Color ColorToRgb(Color color) override;
    Size ScreenSize() override { return dpi_.UnscaleUp(screen_); }
    Dpi SystemDpi() override { return dpi_; }
    int ColorDepth() override { return colorDepth_; }
    // Every screen cursor shown, in order (the hourglass and what followed).
    void ScreenCursorChanged(CursorShape shape) override { cursorsShown_.push_back(shape); }
    const std::vector<CursorShape>& ScreenCursorsShown() const { return cursorsShown_; }
    ModalResult ShowMessageBox(const MessageBoxRequest& request) override;
    void RunMessageLoop() override { ProcessPending(); }
    // Runs the modal script, which acts as the user on the form; without
    // one the form is closed at once (Cancel).
    void RunModal(Form& form) override;
    void WakeUp() override {}
    void ProcessPaintMessages() override;
    void ProcessPending() override;
    void ProcessInput() override;
    void PostUserClick(Control& control) override;
    void PostUserKey(Control& control, Key key) override;
    WindowFacts Inspect(const Control& control) override;
    std::vector<WindowFacts> InspectChildren(const Form& form) override;

    // The screen in pixels.
    void SetScreen(Size size, int colorDepth);
    // The system's dpi, for forms made afterwards. What Inspect reports is
    // in pixels at each form's dpi; input and the controls' places are in
    // units of 96 dpi.
    void SetDpi(Dpi dpi) { dpi_ = dpi; }
    // The form's window went to a monitor of another dpi.
    void ChangeDpi(Form& form, Dpi dpi);

    // Message boxes: by default each is answered with its first button.
    void SetMessageBoxScript(MessageBoxScript script) { script_ = std::move(script); }
    const std::vector<ShownMessageBox>& MessageBoxes() const { return shown_; }
    // Modal forms: the script acts on each form shown modally and must end
    // with its modal result set.
    void SetModalScript(std::function<void(Form& form)> script) { modalScript_ = std::move(script); }
    int ModalForms() const { return modalForms_; }

    // The mouse pointer.
    void MoveMouse(Form& form, Point client);
    void MoveMouseOnto(Control& control);
    void MoveMouseAway();
    void PressMouse(Form& form, Point client, MouseButton button = mbLeft);
    void ReleaseMouse(Form& form, Point client, MouseButton button = mbLeft);

    // A left click at the control's centre. Throws SimulationError when the
    // control is hidden, disabled, on a hidden form or covered there.
    void Click(Control& control) { UserClick(control); }
    // Focuses the control and presses a key: its KeyDown handlers first; a
    // key they leave does what it does in a dialog (Enter presses the default
    // button, Escape the cancel button, Space a focused button or check box,
    // Tab moves the focus). With ssAlt, a letter or digit ('A' ... 'Z',
    // '0' ... '9') is an accelerator: the next label (for its focus
    // control), button or check box after the focused control whose caption
    // marks it answers.
    void PressKey(Control& control, Key key, ShiftState shift = 0);
    // The mouse wheel turned by `delta` (120 a notch, positive away from the
    // user) with the pointer at a client point of the form.
    void TurnWheel(Form& form, Point client, int delta);
    // The user moves a scroll bar (`thumb`: where its thumb is dragged to).
    void Scroll(ScrollBar& bar, ScrollAction action, int thumb = 0);
    // Replaces an edit's text as typing would (cut at MaxLength).
    void TypeText(Edit& edit, const std::string& text);
    void SelectNode(TreeView& tree, TreeNode* node);
    // Clicks a node's expand button: the tree is asked, then the node expands.
    void ExpandNode(TreeView& tree, TreeNode& node);
    // Drops files from the shell at a point of the tree's client area.
    void DropFiles(TreeView& tree, Point at, const std::vector<std::string>& files, ShiftState shift = 0);
    // A click on a node's state image (its check box).
    void ClickStateIcon(TreeView& tree, TreeNode& node);
    // Two clicks in quick succession: the second press comes as a double click.
    void DoubleClickStateIcon(TreeView& tree, TreeNode& node);
    // The system activated the form (the user clicked it).
    void Activate(Form& form);
    // The form last activated, by the user or by the program giving it the
    // focus; none before any was.
    Form* ActiveForm() const { return activeForm_; }
    void FormTookFocus(Form& form) { activeForm_ = &form; }

    // How often the program let pending paints through. Paints, and the
    // backend falling idle after input, draw the shown trees (see
    // HeadlessTreePeer::Draw).
    int PaintPumps() const { return paintPumps_; }

    // For the peers.
    Application& App() const { return *app_; }
    void Forget(HeadlessPeer& peer);
    void Post(HeadlessPeer& target, std::function<void()> deliver);

private:
    Point StateIconPoint(TreeView& tree, TreeNode& node);
    struct Queued {
        bool IsInput;
        HeadlessPeer* Target;
        std::function<void()> Deliver;
    };
    void QueueInput(Control& target, std::function<void()> deliver);
    void Idle();
    void DrawTrees();
    void MoveTo(Form& form, Point client);
    void Press(Form& form, Point client, MouseButton button, ShiftState shift = 0);
    void Release(Form& form, Point client, MouseButton button);
    void ActivateByUser(Control& control);
    void PostKey(Control& control, Key key, ShiftState shift);
    void DefaultKeyAction(Control& control, Key key, ShiftState shift);
    void PressAccelerator(Form& form, char letter);
    void RequireUsable(const Control& control, const char* action) const;

    Application* app_ = nullptr;
    Size screen_{1024, 768};
    Dpi dpi_;
    int colorDepth_ = 32;
    std::vector<CursorShape> cursorsShown_;
    MessageBoxScript script_;
    std::function<void(Form& form)> modalScript_;
    int modalForms_ = 0;
    std::vector<ShownMessageBox> shown_;
    std::deque<Queued> queue_;
    Form* mouseForm_ = nullptr;
    Form* activeForm_ = nullptr;
    Point mousePoint_;
    Control* capture_ = nullptr;
    int paintPumps_ = 0;
    std::vector<HeadlessPeer*> trees_;
};

}  // namespace ui::headless
