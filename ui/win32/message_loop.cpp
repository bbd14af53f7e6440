#include "ui/win32/message_loop.h"

#include "ui/application.h"
#include "ui/form.h"
#include "ui/guarded.h"
#include "ui/win32/window_peer.h"

namespace ui::win32 {

namespace {

// Enough for any honest queue; a window that never validates itself cannot
// hold a pump forever.
constexpr int kMaxMessagesPerRound = 10000;

bool IsKeyMessage(UINT message) { return message == WM_KEYDOWN || message == WM_SYSKEYDOWN || message == WM_CHAR; }

// Mouse input on a window's frame while the program works: the pointer may
// move over it, the caption may be dragged (the window moves) and the
// minimize button pressed; the close button, the system menu and the rest
// stay out of reach.
bool AllowedWhileWorking(const MSG& message) {
    switch (message.message) {
        case WM_NCMOUSEMOVE:
        case WM_NCLBUTTONUP: return true;
        case WM_NCLBUTTONDOWN: return message.wParam == HTCAPTION || message.wParam == HTMINBUTTON;
        default: return false;
    }
}

}  // namespace

void MessageLoop::Run() {
    Application& app = *context_.App;
    while (!app.Terminated()) {
        MSG message;
        if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) break;
            Route(message);
            continue;
        }
        Guarded(app, [this] { Idle(); });
        if (!app.Terminated()) WaitMessage();
    }
}

void MessageLoop::RunModal(Form& form) {
    Application& app = *context_.App;
    HWND dialog = FormWindowOf(form);
    HWND previous = GetActiveWindow();
    std::vector<HWND> disabled;
    for (Form* other : app.Forms()) {
        HWND window = FormWindowOf(*other);
        if (window != dialog && IsWindowEnabled(window)) {
            EnableWindow(window, FALSE);
            disabled.push_back(window);
        }
    }
    SetForegroundWindow(dialog);
    auto waiting = [&] { return form.GetModalResult() == mrNone && form.Visible() && !app.Terminated(); };
    while (waiting()) {
        MSG message;
        if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                PostQuitMessage(int(message.wParam));
                break;
            }
            Route(message);
            continue;
        }
        Guarded(app, [this] { Idle(); });
        if (waiting()) WaitMessage();
    }
    for (HWND window : disabled) EnableWindow(window, TRUE);
    if (previous && IsWindow(previous)) SetActiveWindow(previous);
}

void MessageLoop::ProcessPending() {
    MSG message;
    for (int i = 0; i < kMaxMessagesPerRound && PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE); ++i)
        if (message.message != WM_QUIT) Route(message);
    Guarded(*context_.App, [this] { Idle(); });
}

// The installation runs inside a click handler, on this thread, and takes
// no input until it ends; yet its windows should keep painting and stay
// movable while a large file is written. Called between pieces of that work,
// this takes from the queue only:
//  - keyboard and client-area mouse messages, which it drops: a click made
//    during the work never reaches a button, not even one that appears at
//    that place once the work is done;
//  - mouse messages of window frames, which it dispatches when they move the
//    window (a press on the caption starts the system's move loop, which
//    runs until the button is released) or minimize it, and drops otherwise;
//  - WM_PAINT, which the system makes for every window with an invalid
//    region, and which it dispatches.
// Posted messages (the close request) and WM_QUIT stay queued for the message
// loop. Messages that others send to the program's windows are delivered by
// every PeekMessage whatever its filter; a close arriving that way is refused
// while this runs (Context::PaintsOnly, see FormPeer).
void MessageLoop::ProcessPaintMessages() {
    bool wasWorking = context_.PaintsOnly;
    context_.PaintsOnly = true;
    MSG message;
    for (int i = 0; i < kMaxMessagesPerRound && PeekMessageA(&message, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE);
         ++i) {
    }
    for (int i = 0; i < kMaxMessagesPerRound && PeekMessageA(&message, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE);
         ++i) {
    }
    for (int i = 0;
         i < kMaxMessagesPerRound && PeekMessageA(&message, nullptr, WM_NCMOUSEMOVE, WM_NCMBUTTONDBLCLK, PM_REMOVE);
         ++i)
        if (AllowedWhileWorking(message)) DispatchMessageA(&message);
    for (int i = 0; i < kMaxMessagesPerRound && PeekMessageA(&message, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE); ++i)
        DispatchMessageA(&message);
    context_.PaintsOnly = wasWorking;
}

// The queue keeps each kind of message in order; of the next key and the
// next mouse message the earlier goes first.
void MessageLoop::ProcessInput() {
    for (int i = 0; i < kMaxMessagesPerRound; ++i) {
        MSG key, mouse;
        bool hasKey = PeekMessageA(&key, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_NOREMOVE);
        bool hasMouse = PeekMessageA(&mouse, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_NOREMOVE);
        if (!hasKey && !hasMouse) break;
        bool keyFirst = hasKey && (!hasMouse || LONG(key.time - mouse.time) <= 0);
        UINT first = keyFirst ? WM_KEYFIRST : WM_MOUSEFIRST;
        UINT last = keyFirst ? WM_KEYLAST : WM_MOUSELAST;
        MSG message;
        if (!PeekMessageA(&message, nullptr, first, last, PM_REMOVE)) continue;
        Route(message);
    }
    Guarded(*context_.App, [this] { Idle(); });
}

void MessageLoop::Route(MSG& message) {
    Guarded(*context_.App, [&] {
        if (message.message == WM_MOUSEMOVE) TrackMouseLeave(message.hwnd);
        if (message.message == WM_MOUSELEAVE && message.hwnd == context_.TrackedWindow)
            context_.TrackedWindow = nullptr;
        WindowPeer* peer = WindowPeer::Owning(message.hwnd);
        if (peer && IsKeyMessage(message.message) && !DeliverKey(peer->Model(), message)) return;
        // The key may press a button whose handler frees the control it was
        // typed in (Enter in a row of a page that goes on): only the form is
        // used after it.
        Form* form = peer ? &peer->Model().Owner() : nullptr;
        if (form) RevealForDialogKey(*form, message);
        if (form && IsDialogMessageA(FormWindowOf(*form), &message)) {
            // The dialog manager restyles push buttons when it moves the
            // focus; the button Enter presses stays the one drawn as default.
            if (IsKeyMessage(message.message)) RefreshDefaultLook(*form);
            return;
        }
        TranslateMessage(&message);
        DispatchMessageA(&message);
    });
}

// The dialog manager moves the focus among the controls it can see: a row
// of a pane out of view (ui/row_pane.h) is brought into view before Tab,
// Shift+Tab or an accelerator that goes to it reaches the dialog manager.
void MessageLoop::RevealForDialogKey(Form& form, const MSG& message) {
    if (message.message == WM_SYSCHAR) {
        form.RevealAccelerator(char(message.wParam));
        return;
    }
    if (message.message != WM_KEYDOWN || message.wParam != VK_TAB) return;
    if (GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0) return;
    if (Control* focused = form.ActiveControl()) form.RevealTabStop(*focused, GetKeyState(VK_SHIFT) < 0);
}

// The control's key handlers see a key first; one they consume goes no
// further, not even to the dialog manager (Enter in a tree view that takes
// it never presses the default button).
bool MessageLoop::DeliverKey(Control& control, MSG& message) {
    if (message.message == WM_CHAR) {
        char key = char(message.wParam);
        control.KeyPress(key);
        message.wParam = uint8_t(key);
        return key != 0;
    }
    Key key = Key(message.wParam);
    control.KeyDown(key, CurrentShift());
    message.wParam = key;
    return key != vkNone;
}

void MessageLoop::TrackMouseLeave(HWND window) {
    if (window == context_.TrackedWindow) return;
    TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, window, 0};
    if (TrackMouseEvent(&track)) context_.TrackedWindow = window;
}

// When the queue runs dry: the control under the mouse pointer is looked up
// again (it may have been shown, hidden or moved), which keeps the hint
// current and tells controls the pointer came or went.
void MessageLoop::Idle() {
    POINT at;
    Control* over = nullptr;
    if (GetCursorPos(&at)) {
        HWND root = GetAncestor(WindowFromPoint(at), GA_ROOT);
        WindowPeer* peer = WindowPeer::Of(root);
        if (peer && peer->Model().Kind() == ControlKind::Form && peer->Model().Visible() && ScreenToClient(root, &at))
            over = &static_cast<Form&>(peer->Model()).ControlAt(peer->ShownDpi().Unscale(Point{at.x, at.y}));
    }
    context_.App->MouseOver(over);
}

}  // namespace ui::win32
