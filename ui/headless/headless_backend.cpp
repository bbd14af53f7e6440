/*
 * Plays the window system's part for the widget classes: it makes a peer for a control, queues
 * simulated input and delivers it. A user action first checks that a user could do it, then queues
 * a closure with its target, and most then pump the queue. ProcessPending delivers entries from
 * the front with posted work in between, then falls idle, which draws the trees and looks up the
 * control under the pointer again. Press, Release and MoveTo share the capture and the pointer's
 * place. Attach has to come before any pumping, and Forget has to run before a peer goes, because
 * queued closures hold plain references.
 */
#include "ui/headless/headless_backend.h"

#include <algorithm>

#include "ui/application.h"
#include "ui/button.h"
#include "ui/check_box.h"
#include "ui/form.h"
#include "ui/guarded.h"
#include "ui/label.h"
#include "ui/headless/headless_peers.h"
#include "ui/headless/text_metric.h"
#include "ui/headless/tree_geometry.h"

namespace ui::headless {

namespace {

std::string Named(const Control& control) { return "\"" + control.Caption() + "\""; }

// Controls sit directly in the form's client coordinates, so one subtraction is enough. For a
// control at Left 10, Top 20, the client point (15, 26) becomes (5, 6). A form's own points are
// client points already.
Point Local(const Control& control, Point client) {
    if (control.Kind() == ControlKind::Form) return client;
    return {client.X - control.Left(), client.Y - control.Top()};
}

// The result is a client point of the form. For the form itself it comes from the client size
// alone, because its own Left and Top play no part in client coordinates.
Point CentreOf(const Control& control) {
    if (control.Kind() == ControlKind::Form) {
        const auto& form = static_cast<const Form&>(control);
        return {form.ClientWidth() / 2, form.ClientHeight() / 2};
    }
    return control.BoundsRect().Center();
}

// Compares addresses and does not look into the control, so the pointer may belong to one already
// deleted. The form is read and must still exist. A control of another form counts as not alive
// here.
bool IsAlive(const Form& form, const Control* control) {
    return control == &form || std::ranges::find(form.Controls(), control) != form.Controls().end();
}

// What a completed left click does to each kind of control.
void ClickAction(Control& control) {
    // Kinds not named here, such as a tree or an edit, get nothing from a completed click. A tree
    // has already given its response in Press.
    switch (control.Kind()) {
        case ControlKind::CheckBox: {
            auto& box = static_cast<CheckBox&>(control);
            box.SetChecked(!box.Checked());
            break;
        }
        case ControlKind::Button:
        case ControlKind::Label:
        case ControlKind::Image:
        case ControlKind::Gauge: control.Click(); break;
        default: break;
    }
}

// Letter keys carry the code of the capital, so 'a' does not pass. What passes fits in a char,
// which DefaultKeyAction relies on when it casts the key.
bool IsLetterOrDigit(Key key) { return (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'); }

// Walks the tab list from the given control and wraps at the ends. Does nothing when that control
// is not in the list.
void FocusNext(Form& form, Control& from, bool backwards) {
    const auto& list = form.TabList();
    auto at = std::ranges::find(list, &from);
    if (at == list.end()) return;
    size_t start = size_t(at - list.begin());
    // The last step lands on the starting control again, so the loop ends even when no other
    // control can take the focus. Going backwards, the size is added before subtracting because
    // size_t cannot go below zero: with 4 entries, start 0 and step 1 give (0 + 4 - 1) % 4 = 3.
    for (size_t step = 1; step <= list.size(); ++step) {
        size_t index = backwards ? (start + list.size() - step) % list.size() : (start + step) % list.size();
        Control* candidate = list[index];
        if (candidate->TabStop() && candidate->CanFocus()) {
            form.SetActiveControl(candidate);
            return;
        }
    }
}

// A fixed palette, so colours read in a test do not depend on the machine. An index without a case
// gives black.
Color ClassicSystemColor(int index) {
    switch (index) {
        case 2: return Rgb(0, 0, 128);       // active caption
        case 5: return clWhite;              // window
        case 15: return Rgb(192, 192, 192);  // button face
        case 16:                             // button shadow
        case 17: return Rgb(128, 128, 128);  // grey text
        case 20: return clWhite;             // button highlight
        default: return clBlack;             // texts
    }
}

}  // namespace

MessageBoxScript AnswerInOrder(std::vector<ModalResult> answers) {
    // The position is held by a shared pointer because std::function copies its closure: copies of
    // the script then go on from the same place. It also lets the closure, whose call operator is
    // const, advance the count.
    auto next = std::make_shared<size_t>(0);
    return [answers = std::move(answers), next](const MessageBoxRequest& request) {
        if (*next < answers.size()) return answers[(*next)++];
        return ButtonsOf(request.Buttons).front();
    };
}

HeadlessBackend::HeadlessBackend() = default;
HeadlessBackend::~HeadlessBackend() = default;

std::unique_ptr<Peer> HeadlessBackend::CreatePeer(Control& control) {
    switch (control.Kind()) {
        case ControlKind::Form: return std::make_unique<HeadlessFormPeer>(*this, control);
        case ControlKind::TreeView: {
            // The caller owns the peer and trees_ keeps a plain pointer to it, which Forget takes
            // out.
            auto tree = std::make_unique<HeadlessTreePeer>(*this, control);
            trees_.push_back(tree.get());
            return tree;
        }
        case ControlKind::RichEdit: return std::make_unique<HeadlessRichEditPeer>(*this, control);
        default: return std::make_unique<HeadlessPeer>(*this, control);
    }
}

Size HeadlessBackend::TextExtent(const Font& font, std::string_view line, Dpi dpi) {
    // Measures in pixels at the given dpi, then converts back to the units of 96 dpi that controls
    // are placed in. The qualified name is needed: without it the call would find this member
    // function and recurse.
    return dpi.UnscaleUp(headless::TextExtent(font, line, dpi));
}

void HeadlessBackend::ChangeDpi(Form& form, Dpi dpi) {
    form.DpiChangedBySystem(dpi);
    ProcessPending();
}

Color HeadlessBackend::ColorToRgb(Color color) {
    // A colour that is not a system colour passes through unchanged.
    return IsSystemColor(color) ? ClassicSystemColor(SystemColorIndex(color)) : color;
}

void HeadlessBackend::SetScreen(Size size, int colorDepth) {
    screen_ = size;
    colorDepth_ = colorDepth;
}

ModalResult HeadlessBackend::ShowMessageBox(const MessageBoxRequest& request) {
    // The box is recorded before the script runs, with mrNone as its answer. The entry is found
    // again by index, since a script that leads to another box makes the vector grow, and a
    // reference into it could dangle. If the answer is rejected, the entry stays with mrNone.
    shown_.push_back({request, mrNone});
    size_t index = shown_.size() - 1;
    std::vector<ModalResult> buttons = ButtonsOf(request.Buttons);
    ModalResult answer = script_ ? script_(request) : buttons.front();
    if (std::ranges::find(buttons, answer) == buttons.end())
        throw SimulationError(std::string("the message box script answered ") + NameOf(answer) +
                              " to a box without that button: \"" + request.Text + "\"");
    shown_[index].Answer = answer;
    return answer;
}

// Pending paints need no work here; queued input is dropped, as the Win32
// backend drops it, and posted requests stay.
void HeadlessBackend::ProcessPaintMessages() {
    ++paintPumps_;
    std::erase_if(queue_, [](const Queued& q) { return q.IsInput; });
    // Drawing can run program code, so it goes through the catch point too.
    Guarded(*app_, [this] { DrawTrees(); });
}

// Work posted from any thread runs between the queue's entries, as the
// Win32 message loop dispatches it among the other messages.
void HeadlessBackend::ProcessPending() {
    app_->RunPosted();
    while (!queue_.empty()) {
        // The entry leaves the queue before it is delivered. Delivery may queue more, call Forget
        // or pump again, as RunModal does; a nested pump then goes on with the next entry and does
        // not deliver this one twice.
        Queued next = std::move(queue_.front());
        queue_.pop_front();
        Guarded(*app_, next.Deliver);
        app_->RunPosted();
    }
    Guarded(*app_, [this] { Idle(); });
}

// Input is taken from the queue one at a time, since what it does may
// queue more; posted requests keep their places.
void HeadlessBackend::ProcessInput() {
    for (;;) {
        // The search starts from the front again after each delivery, since iterators into the
        // deque do not survive the changes a delivery can make. Unlike ProcessPending, this loop
        // does not run the application's posted work.
        auto input = std::ranges::find_if(queue_, [](const Queued& q) { return q.IsInput; });
        if (input == queue_.end()) break;
        Queued next = std::move(*input);
        queue_.erase(input);
        Guarded(*app_, next.Deliver);
    }
    Guarded(*app_, [this] { Idle(); });
}

void HeadlessBackend::Idle() {
    // Drawing comes first because it may change or delete controls; the pointer's form is read
    // after that. With the pointer away, or its form hidden or forgotten, the application is told
    // that nothing is under it.
    DrawTrees();
    if (!mouseForm_ || !mouseForm_->Visible()) {
        app_->MouseOver(nullptr);
        return;
    }
    app_->MouseOver(&mouseForm_->ControlAt(mousePoint_));
}

// A tree that drawing changes may be deleted meanwhile: the list is copied.
void HeadlessBackend::DrawTrees() {
    std::vector<HeadlessPeer*> trees = trees_;
    // Looked up in the live list before use, so a tree that an earlier one's drawing removed is
    // skipped. The cast holds because CreatePeer puts nothing but tree peers into the list.
    for (HeadlessPeer* tree : trees)
        if (std::ranges::find(trees_, tree) != trees_.end()) static_cast<HeadlessTreePeer*>(tree)->Draw();
}

// Removes what still points at the peer or its control: queued closures hold references to the
// control, and the capture and the two form pointers hold its address. An entry being delivered
// has already left the queue and is not stopped by this.
void HeadlessBackend::Forget(HeadlessPeer& peer) {
    std::erase(trees_, &peer);
    std::erase_if(queue_, [&](const Queued& q) { return q.Target == &peer; });
    if (capture_ == &peer.Model()) capture_ = nullptr;
    if (mouseForm_ == &peer.Model()) mouseForm_ = nullptr;
    if (activeForm_ == &peer.Model()) activeForm_ = nullptr;
}

void HeadlessBackend::Post(HeadlessPeer& target, std::function<void()> deliver) {
    queue_.push_back({false, &target, std::move(deliver)});
}

void HeadlessBackend::QueueInput(Control& target, std::function<void()> deliver) {
    // The target is stored so that Forget can find the entry. The cast relies on the control's
    // peer having come from this backend's CreatePeer.
    queue_.push_back({true, static_cast<HeadlessPeer*>(target.GetPeer()), std::move(deliver)});
}

void HeadlessBackend::RequireUsable(const Control& control, const char* action) const {
    if (!control.Visible() || !control.Enabled() || !control.Owner().Visible())
        throw SimulationError(std::string("cannot ") + action + " " + Named(control) + ": it is hidden or disabled");
}

// Queues the click without pumping, so it waits for the next ProcessPending or ProcessInput.
// Whether the control is covered is checked now; on delivery the press goes to whatever is at that
// point by then.
void HeadlessBackend::PostUserClick(Control& control) {
    RequireUsable(control, "click");
    Form& form = control.Owner();
    Point at = CentreOf(control);
    Control& hit = form.ControlAt(at);
    if (&hit != &control)
        throw SimulationError("cannot click " + Named(control) + ": " + Named(hit) + " covers its centre");
    QueueInput(control, [this, &form, at] {
        Press(form, at, mbLeft);
        Release(form, at, mbLeft);
    });
}

void HeadlessBackend::MoveMouse(Form& form, Point client) {
    QueueInput(form, [this, &form, client] { MoveTo(form, client); });
    ProcessPending();
}

void HeadlessBackend::MoveMouseOnto(Control& control) {
    // Being disabled is no obstacle: the pointer can rest on such a control, though MoveTo sends
    // it no MouseMove.
    if (!control.Visible()) throw SimulationError("cannot point at " + Named(control) + ": it is hidden");
    Point centre = CentreOf(control);
    MoveMouse(control.Owner(), centre);
}

void HeadlessBackend::MoveMouseAway() {
    // Nothing is queued; the Idle at the end of the pump sees no form and reports the pointer as
    // over nothing.
    mouseForm_ = nullptr;
    ProcessPending();
}

void HeadlessBackend::PressMouse(Form& form, Point client, MouseButton button) {
    QueueInput(form, [this, &form, client, button] { Press(form, client, button); });
    ProcessPending();
}

void HeadlessBackend::ReleaseMouse(Form& form, Point client, MouseButton button) {
    QueueInput(form, [this, &form, client, button] { Release(form, client, button); });
    ProcessPending();
}

void HeadlessBackend::MoveTo(Form& form, Point client) {
    mouseForm_ = &form;
    mousePoint_ = client;
    Control& under = form.ControlAt(client);
    app_->MouseOver(&under);
    // While a button is held, the captured control gets the moves even when the pointer is over
    // another one, yet the application is told of the control really under it. The receiver is
    // checked before it is touched, so one deleted during MouseOver is passed over. So is a
    // control captured on another form.
    Control* receiver = capture_ ? capture_ : &under;
    if (!IsAlive(form, receiver) || !receiver->Enabled()) return;
    Point local = Local(*receiver, client);
    receiver->MouseMove(0, local.X, local.Y);
}

void HeadlessBackend::Press(Form& form, Point client, MouseButton button, ShiftState shift) {
    MoveTo(form, client);
    // Looked up again after MoveTo, whose handlers may have moved or hidden controls. A press on a
    // disabled control goes to the form.
    Control* target = &form.ControlAt(client);
    if (!target->Enabled()) target = &form;
    capture_ = target;
    ActivateByUser(*target);
    Point local = Local(*target, client);
    target->MouseDown(button, shift, local.X, local.Y);
    // Forget clears the capture when the target is deleted, so comparing pointers tells whether
    // the tree may still be used after its MouseDown handlers. A release handled meanwhile clears
    // it as well.
    if (capture_ != target || target->Kind() != ControlKind::TreeView) return;
    // The tree's own response: a press on a node selects it, on a button
    // expands or collapses it.
    auto& tree = static_cast<TreeView&>(*target);
    TreeHit hit = TreeHitAt(tree, local);
    if (hit.Part == htOnButton) hit.Node->Expanded() ? hit.Node->Collapse(false) : hit.Node->Expand(false);
    else if (hit.Part == htOnItem || hit.Part == htOnIcon || hit.Part == htOnStateIcon) tree.SelectedByUser(hit.Node);
}

void HeadlessBackend::Release(Form& form, Point client, MouseButton button) {
    MoveTo(form, client);
    // The control that took the press gets the release wherever the pointer is now. Clearing the
    // capture before MouseUp lets its handlers start from a clean state. A click follows for the
    // left button inside the bounds: for a width of 80, local X 79 is inside and 80 is not, so
    // dragging off a button before letting go does not click it.
    Control* target = capture_ ? capture_ : &form.ControlAt(client);
    capture_ = nullptr;
    if (!target->Enabled()) return;
    Point local = Local(*target, client);
    target->MouseUp(button, 0, local.X, local.Y);
    bool inside = local.X >= 0 && local.Y >= 0 && local.X < target->Width() && local.Y < target->Height();
    if (button == mbLeft && inside && IsAlive(form, target)) ClickAction(*target);
}

// A press gives a windowed control the focus, as on Windows.
void HeadlessBackend::ActivateByUser(Control& control) {
    // A control that already has the focus is left alone, so pressing it again does not activate
    // it anew.
    if (control.IsWindowed() && control.CanFocus() && !control.Focused()) control.Owner().SetActiveControl(&control);
}

void HeadlessBackend::PressKey(Control& control, Key key, ShiftState shift) {
    PostKey(control, key, shift);
    ProcessPending();
}

void HeadlessBackend::PostUserKey(Control& control, Key key) { PostKey(control, key, 0); }

void HeadlessBackend::PostKey(Control& control, Key key, ShiftState shift) {
    RequireUsable(control, "press a key in");
    if (!control.IsWindowed()) throw SimulationError("cannot press a key in " + Named(control) + ": it takes no focus");
    QueueInput(control, [this, &control, key, shift] {
        ActivateByUser(control);
        // A copy the handlers can change: setting it to vkNone suppresses the default action, and
        // another key put there is the one acted on.
        Key pressed = key;
        control.KeyDown(pressed, shift);
        if (pressed != vkNone && IsAlive(control.Owner(), &control)) DefaultKeyAction(control, pressed, shift);
    });
}

void HeadlessBackend::DefaultKeyAction(Control& control, Key key, ShiftState shift) {
    Form& form = control.Owner();
    switch (key) {
        case vkReturn:
            // Such a memo keeps Enter for itself, so the default button is not pressed.
            if (control.Kind() == ControlKind::Memo && static_cast<Memo&>(control).WantReturns()) return;
            if (Button* button = form.DefaultButton()) button->Click();
            return;
        case vkEscape:
            if (Button* button = form.CancelButton()) button->Click();
            return;
        case vkSpace:
            if (control.Kind() == ControlKind::Button || control.Kind() == ControlKind::CheckBox) ClickAction(control);
            return;
        case vkTab:
            // Has to come before FocusNext, which judges the tab list and its controls by their
            // state at that moment.
            form.RevealTabStop(control, (shift & ssShift) != 0);
            FocusNext(form, control, (shift & ssShift) != 0);
            return;
        default:
            if ((shift & ssAlt) && IsLetterOrDigit(key)) PressAccelerator(form, char(key));
            return;
    }
}

// As the dialog manager answers Alt+letter: a label hands the focus to its
// control, a button is pressed, a check box focused and toggled.
void HeadlessBackend::PressAccelerator(Form& form, char letter) {
    // Done before the lookup, so that the lookup sees the form as this call leaves it.
    form.RevealAccelerator(letter);
    Control* control = form.AcceleratorControl(letter, false);
    if (!control) return;
    if (control->Kind() == ControlKind::Label) {
        Control* target = static_cast<Label*>(control)->FocusControl();
        if (target && target->CanFocus()) form.SetActiveControl(target);
        return;
    }
    // A button is pressed without being given the focus here; a check box gets it before it is
    // toggled.
    if (control->Kind() == ControlKind::CheckBox) form.SetActiveControl(control);
    ClickAction(*control);
}

void HeadlessBackend::TurnWheel(Form& form, Point client, int delta) {
    QueueInput(form, [this, &form, client, delta] {
        // Moves the remembered pointer first, so the form handles the wheel with the pointer
        // already at that point.
        MoveTo(form, client);
        form.MouseWheelArrived(client, delta);
    });
    ProcessPending();
}

void HeadlessBackend::Scroll(ScrollBar& bar, ScrollAction action, int thumb) {
    RequireUsable(bar, "scroll");
    QueueInput(bar, [&bar, action, thumb] { bar.ScrolledByUser(action, thumb); });
    ProcessPending();
}

void HeadlessBackend::TypeText(Edit& edit, const std::string& text) {
    RequireUsable(edit, "type into");
    if (edit.ReadOnly()) throw SimulationError("cannot type into " + Named(edit) + ": it is read-only");
    QueueInput(edit, [this, &edit, text] {
        ActivateByUser(edit);
        std::string typed = text;
        // A MaxLength of 0 means no limit. With 3, "hello" is cut to "hel".
        if (edit.MaxLength() > 0 && typed.size() > size_t(edit.MaxLength())) typed.resize(size_t(edit.MaxLength()));
        // The control learns of the new text first, then its peer is told to bring its caption up
        // to date.
        edit.CaptionChangedByUser(typed);
        edit.GetPeer()->Update(Property::Caption);
    });
    ProcessPending();
}

void HeadlessBackend::SelectNode(TreeView& tree, TreeNode* node) {
    RequireUsable(tree, "select a node in");
    QueueInput(tree, [this, &tree, node] {
        ActivateByUser(tree);
        tree.SelectedByUser(node);
    });
    ProcessPending();
}

void HeadlessBackend::ExpandNode(TreeView& tree, TreeNode& node) {
    RequireUsable(tree, "expand a node in");
    QueueInput(tree, [&tree, &node] {
        if (node.Count() == 0 && !node.ChildrenPending()) return;  // no expand button
        // The tree may refuse, or fill in pending children while it is asked. The count is read
        // again afterwards, since pending children may turn out to be none.
        if (tree.ExpandingByUser(node) && node.Count() > 0) node.ExpandedByUser(true);
    });
    ProcessPending();
}

void HeadlessBackend::DropFiles(TreeView& tree, Point at, const std::vector<std::string>& files, ShiftState shift) {
    RequireUsable(tree, "drop files on");
    // A tree that takes no files ignores the drop silently; this is not a SimulationError.
    if (!tree.AcceptFiles()) return;
    QueueInput(tree, [&tree, at, files, shift] { tree.FilesDropped(at, files, shift); });
    ProcessPending();
}

void HeadlessBackend::RunModal(Form& form) {
    ++modalForms_;
    // Delivers what was already waiting before the script looks at the form.
    ProcessPending();
    if (!modalScript_) {
        form.SetModalResult(mrCancel);
        return;
    }
    modalScript_(form);
    ProcessPending();
    // A form that was hidden counts as closed even without a result; one still visible with mrNone
    // would keep a real modal loop running.
    if (form.GetModalResult() == mrNone && form.Visible())
        throw SimulationError("the modal window \"" + form.Caption() + "\" was left open");
}

// The middle of the node's state image, in its form's coordinates.
Point HeadlessBackend::StateIconPoint(TreeView& tree, TreeNode& node) {
    RequireUsable(tree, "click in");
    Rect icon = TreePartRect(tree, node, htOnStateIcon);
    // An empty rectangle means the node shows no state image. Otherwise the tree's place is added:
    // with the tree at Left 100 and an icon at Left 20, 16 wide, X is 100 + 28 = 128.
    if (icon.Width == 0)
        throw SimulationError("cannot click the state image of node \"" + node.Text() + "\": it shows none");
    Point at{tree.Left() + icon.Center().X, tree.Top() + icon.Center().Y};
    return at;
}

void HeadlessBackend::ClickStateIcon(TreeView& tree, TreeNode& node) {
    Point at = StateIconPoint(tree, node);
    Form& form = tree.Owner();
    QueueInput(tree, [this, &form, at] {
        Press(form, at, mbLeft);
        Release(form, at, mbLeft);
    });
    ProcessPending();
}

void HeadlessBackend::DoubleClickStateIcon(TreeView& tree, TreeNode& node) {
    Point at = StateIconPoint(tree, node);
    Form& form = tree.Owner();
    QueueInput(tree, [this, &form, at] {
        Press(form, at, mbLeft);
        Release(form, at, mbLeft);
        // The tree's own response runs for this press too, so a hit on the state image reports the
        // node as selected a second time.
        Press(form, at, mbLeft, ssDouble);
        Release(form, at, mbLeft);
    });
    ProcessPending();
}

void HeadlessBackend::Activate(Form& form) {
    QueueInput(form, [this, &form] {
        // Set before Activated, so code run from there already sees this form as the active one.
        activeForm_ = &form;
        form.Activated();
    });
    ProcessPending();
}

// Which button is drawn as the default one depends on the focus, so it is
// worked out when asked.
WindowFacts HeadlessBackend::Inspect(const Control& control) {
    WindowFacts facts = static_cast<const HeadlessPeer*>(control.GetPeer())->Facts();
    facts.Default = control.Kind() == ControlKind::Button && control.Owner().DefaultButton() == &control;
    return facts;
}

std::vector<WindowFacts> HeadlessBackend::InspectChildren(const Form& form) {
    std::vector<WindowFacts> facts;
    for (const HeadlessPeer* peer : static_cast<const HeadlessFormPeer*>(form.GetPeer())->Stack())
        facts.push_back(Inspect(peer->Model()));
    return facts;
}

}  // namespace ui::headless
