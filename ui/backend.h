// What the widget layer asks of a backend. The widgets (ui/*.h) hold every
// property; for each widget the backend makes a peer that mirrors them: a real
// window in ui/win32, a record in memory in ui/headless. Peers report the
// user's input back to their widget. Besides, the backend measures text,
// shows message boxes and runs the message queue.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/color.h"
#include "ui/cursor.h"
#include "ui/dpi.h"
#include "ui/font.h"
#include "ui/geometry.h"
#include "ui/keys.h"
#include "ui/message_box.h"

namespace ui {

class Application;
class Control;
class Form;
class TreeNode;
struct TreeHit;

enum class ControlKind { Form, Label, Button, CheckBox, Edit, Memo, RichEdit, TreeView, Image, Gauge, ScrollBar };

// The property groups a widget tells its peer about when they change.
enum class Property {
    Bounds,
    Caption,
    Visible,
    Enabled,
    Font,
    Appearance,  // kind-specific settings: alignment, default button, read-only, tab stop ...
    Value,       // a check box's state, a gauge's position
    Picture,     // an image's picture, a button's glyph, a window's icon
    Content,     // a rich edit's text
    Images,      // a tree view's image lists
};

class Peer {
public:
    virtual ~Peer() = default;
    virtual void Update(Property what) = 0;
    // Paints the control now, not later from the queue.
    virtual void Repaint() = 0;
    virtual void SetFocus() = 0;

    // Forms only: outer size minus client size; z-order of a child (directly
    // below `above`, or on top when it is null); the posted close request.
    virtual Size FrameSize() { return {}; }
    virtual void PlaceChild(Control& child, Control* above) {}
    virtual void PostCloseRequest() {}
    // The dpi of the form's window as the system made it; 0: the system's.
    virtual int WindowDpi() { return 0; }

    // Tree views only.
    virtual void NodeAdded(TreeNode& node) {}
    virtual void NodeChanged(TreeNode& node) {}
    virtual void NodeExpansionChanged(TreeNode& node) {}
    virtual void SelectionChanged(TreeNode* node) {}
    virtual void NodesCleared() {}
    virtual void DrawingSuspended(bool suspended) {}
    // Before the node and its children leave the tree.
    virtual void NodeDeleting(TreeNode& node) {}
    virtual void EnsureVisible(TreeNode& node) {}
    virtual void DropTargetChanged(TreeNode* node) {}
    virtual TreeHit HitTest(Point at) const;

    // Rich edits only: the text without its formatting.
    virtual std::string PlainText() const { return {}; }
};

// What a user, a screen reader or a test driver can read of one window: from
// the real window in ui/win32, from its record in ui/headless.
struct WindowFacts {
    std::string ClassName;
    std::string Text;
    Rect Bounds;  // a child's in its form's client coordinates, a form's on the screen
    Size ClientSize;
    bool Visible = false;  // its own flag, whatever its parent's
    bool Enabled = false;
    bool Default = false;  // the push button Enter would press, drawn as such
    bool Checked = false;
    bool TabStop = false;
};

class Backend {
public:
    virtual ~Backend() = default;
    virtual void Attach(Application& app) = 0;
    virtual std::unique_ptr<Peer> CreatePeer(Control& control) = 0;

    // The size of one line of text (no line ends, no accelerator marks) in
    // the font as a window of `dpi` shows it, in units of 96 dpi (ui/dpi.h),
    // rounded up so that the text fits a control of that size.
    virtual Size TextExtent(const Font& font, std::string_view line, Dpi dpi) = 0;
    virtual Color ColorToRgb(Color color) = 0;
    // The screen in units of 96 dpi at the system's dpi, rounded up: a
    // window of that size covers it.
    virtual Size ScreenSize() = 0;
    // The dpi windows start at; a window on a monitor of another dpi is told
    // so by its peer (Form::DpiChangedBySystem).
    virtual Dpi SystemDpi() { return Dpi(); }
    virtual int ColorDepth() = 0;  // bits per pixel
    // The application's screen cursor changed: show it now.
    virtual void ScreenCursorChanged(CursorShape shape) = 0;

    virtual ModalResult ShowMessageBox(const MessageBoxRequest& request) = 0;
    // Runs the queue until the application is terminated.
    virtual void RunMessageLoop() = 0;
    // Runs the queue while the shown form waits for its modal result (or is
    // hidden, or the application terminated), the program's other windows
    // disabled meanwhile.
    virtual void RunModal(Form& form) = 0;
    // Makes a waiting message loop look at the terminated flag.
    virtual void WakeUp() = 0;
    // Any thread: work was posted (Application::Posted); a waiting message
    // loop wakes and runs it.
    virtual void WakeForPosted() {}
    virtual void ProcessPaintMessages() = 0;
    // Delivers everything waiting in the queue, then returns.
    virtual void ProcessPending() = 0;
    // Delivers the keyboard and mouse input waiting in the queue, in the
    // order it came, to the windows it was meant for; posted requests stay.
    virtual void ProcessInput() = 0;

    // Acting as a user, for tests and test drivers: queues a press and release
    // of the left button at the control's centre, through the backend's normal
    // input path; ProcessPending delivers it.
    virtual void PostUserClick(Control& control) = 0;
    void UserClick(Control& control) {
        PostUserClick(control);
        ProcessPending();
    }
    // Gives the control the focus and queues a press of the key.
    virtual void PostUserKey(Control& control, Key key) = 0;
    void UserKey(Control& control, Key key) {
        PostUserKey(control, key);
        ProcessPending();
    }

    virtual WindowFacts Inspect(const Control& control) = 0;
    // A form's child windows, top of the z-order first.
    virtual std::vector<WindowFacts> InspectChildren(const Form& form) = 0;
};

}  // namespace ui
