#include "ui/win32/window_peer.h"

#include <unordered_map>

#include "ui/button.h"
#include "ui/form.h"
#include "ui/guarded.h"
#include "ui/win32/background.h"
#include "ui/win32/cursors.h"
#include "ui/window_class.h"

namespace ui::win32 {

namespace {

// The program's windows and their peers. A window handle is unique in the
// whole session while its window lives, so a handle of another process is
// never found here. A map of our own, because a window property costs a
// round trip to the window server on every message.
std::unordered_map<HWND, WindowPeer*>& Peers() {
    static std::unordered_map<HWND, WindowPeer*> peers;
    return peers;
}

struct ButtonMessage {
    MouseButton Button;
    bool Down;
};

ButtonMessage Classify(UINT message) {
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: return {mbLeft, true};
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK: return {mbRight, true};
        case WM_MBUTTONDOWN:
        case WM_MBUTTONDBLCLK: return {mbMiddle, true};
        case WM_LBUTTONUP: return {mbLeft, false};
        case WM_RBUTTONUP: return {mbRight, false};
        default: return {mbMiddle, false};
    }
}

}  // namespace

// GetKeyState is negative while a key is down. It gives the state as of the message being handled,
// not of this instant, so the result fits the mouse event it goes with.
ShiftState CurrentShift() {
    ShiftState shift = 0;
    if (GetKeyState(VK_SHIFT) < 0) shift |= ssShift;
    if (GetKeyState(VK_MENU) < 0) shift |= ssAlt;
    if (GetKeyState(VK_CONTROL) < 0) shift |= ssCtrl;
    return shift;
}

HWND FormWindowOf(const Control& control) { return static_cast<WindowPeer*>(control.Owner().GetPeer())->Handle(); }

void RefreshDefaultLook(const Form& form) {
    const Button* pressed = form.DefaultButton();
    for (const Control* c : form.TabList()) {
        if (c->Kind() != ControlKind::Button || !c->GetPeer()) continue;
        HWND window = static_cast<WindowPeer*>(c->GetPeer())->Handle();
        LONG style = GetWindowLongA(window, GWL_STYLE);
        // The type is a number in the low bits, so it is cleared whole before the new one goes in:
        // a plain button's 0 becomes 1 for the default one. The other style bits stay.
        LONG wanted = (style & ~BS_TYPEMASK) | (c == pressed ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        // Sent only on a change, because the message redraws the button.
        if (wanted != style) SendMessageA(window, BM_SETSTYLE, WPARAM(wanted & 0xFFFF), TRUE);
    }
}

WindowPeer::WindowPeer(Context& context, Control& control) : context_(context), control_(control) {}

// The map entry goes first, so that messages sent during DestroyWindow no longer reach a peer
// whose derived part is already gone. The class's own procedure is put back before the window dies
// and handles its last messages. A window that was only adopted has no saved procedure to restore.
WindowPeer::~WindowPeer() {
    if (!window_) return;
    auto found = Peers().find(window_);
    if (found != Peers().end() && found->second == this) Peers().erase(found);
    if (original_) SetWindowLongPtrA(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original_));
    if (context_.TrackedWindow == window_) context_.TrackedWindow = nullptr;
    DestroyWindow(window_);
}

WindowPeer* WindowPeer::Of(HWND window) {
    if (!window) return nullptr;
    auto found = Peers().find(window);
    return found == Peers().end() ? nullptr : found->second;
}

// Starts with the window itself, so a window that a control makes inside itself leads to that
// control's peer. For an owned popup GetParent gives the owner, and the search goes on there.
WindowPeer* WindowPeer::Owning(HWND window) {
    for (; window; window = GetParent(window))
        if (WindowPeer* peer = Of(window)) return peer;
    return nullptr;
}

// A label, image or gauge is clipped by the siblings above it, which paint
// what shows of it through them (see background.h).
DWORD WindowPeer::CommonStyle() const {
    DWORD style = WS_CHILD | KindStyle() | (IsGraphic() ? WS_CLIPSIBLINGS : 0);
    if (control_.IsWindowed()) style |= WS_GROUP | (control_.TabStop() ? WS_TABSTOP : 0);
    return style;
}

Dpi WindowPeer::ShownDpi() const { return control_.Owner().Dpi(); }

void WindowPeer::CreateChild(DWORD exStyle) {
    Rect b = ShownDpi().Scale(control_.BoundsRect());
    DWORD style = CommonStyle() | (control_.Visible() ? WS_VISIBLE : 0) | (control_.Enabled() ? 0 : WS_DISABLED);
    HWND window = CreateWindowExA(
        exStyle, WindowClassOf(control_.Kind()), control_.Caption().c_str(), style, b.Left, b.Top, b.Width, b.Height,
        FormWindowOf(control_), reinterpret_cast<HMENU>(INT_PTR(context_.NextControlId++)), context_.Instance, nullptr);
    if (!window)
        ThrowLastError(std::string("Cannot make the ") + WindowClassOf(control_.Kind()) + " window \"" +
                       control_.Caption() + "\"");
    Adopt(window);
    original_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WindowPeer::SubclassProc)));
    SendMessageA(window_, WM_SETFONT, WPARAM(context_.Fonts.Get(control_.Font(), ShownDpi())), FALSE);
}

void WindowPeer::Adopt(HWND window) {
    window_ = window;
    Peers()[window_] = this;
}

LRESULT CALLBACK WindowPeer::SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowPeer* peer = Of(window);
    if (!peer) return DefWindowProcA(window, message, wParam, lParam);
    return Guarded(*peer->context_.App, LRESULT(0), [&] { return peer->HandleMessage(message, wParam, lParam); });
}

// Only CreateChild saves an original procedure, so an adopted window falls through to the system's
// default one.
LRESULT WindowPeer::PassOn(UINT message, WPARAM wParam, LPARAM lParam) {
    if (!original_) return DefWindowProcA(window_, message, wParam, lParam);
    return CallWindowProcA(original_, window_, message, wParam, lParam);
}

void WindowPeer::Update(Property what) {
    switch (what) {
        case Property::Bounds: {
            Rect b = ShownDpi().Scale(control_.BoundsRect());
            MoveWindow(window_, b.Left, b.Top, b.Width, b.Height, TRUE);
            break;
        }
        case Property::Caption: {
            Quiet quiet(*this);
            SetWindowTextA(window_, control_.Caption().c_str());
            break;
        }
        case Property::Visible: ShowWindow(window_, control_.Visible() ? SW_SHOWNA : SW_HIDE); break;
        case Property::Enabled: EnableWindow(window_, control_.Enabled()); break;
        case Property::Font:
            SendMessageA(window_, WM_SETFONT, WPARAM(context_.Fonts.Get(control_.Font(), ShownDpi())), TRUE);
            InvalidateRect(window_, nullptr, TRUE);
            break;
        case Property::Appearance: ApplyStyle(); break;
        default: break;
    }
    UpdateKind(what);
}

void WindowPeer::ApplyStyle() {
    LONG_PTR current = GetWindowLongPtrA(window_, GWL_STYLE);
    // Visibility and the disabled state are taken from the live window, because CommonStyle does
    // not add them; without this a style change would show a hidden window as gone or enable a
    // disabled one.
    LONG_PTR kept = current & (WS_VISIBLE | WS_DISABLED);
    LONG_PTR wanted = LONG_PTR(CommonStyle()) | kept;
    if (wanted == current) return;
    SetWindowLongPtrA(window_, GWL_STYLE, wanted);
    // Windows caches frame data, so a new style takes full effect only after SWP_FRAMECHANGED.
    // Place, size and z-order stay as they are.
    SetWindowPos(window_, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(window_, nullptr, TRUE);
}

void WindowPeer::Repaint() {
    // The parent's pending painting is done first, then the control is drawn at once on top of it.
    if (HWND parent = GetParent(window_)) UpdateWindow(parent);
    RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
}

void WindowPeer::SetFocus() {
    // Giving the focus to a window also activates its form, so nothing happens while another
    // window is active.
    if (GetActiveWindow() == FormWindowOf(control_)) ::SetFocus(window_);
}

bool WindowPeer::ScrollsItself() const {
    switch (control_.Kind()) {
        case ControlKind::Memo:
        case ControlKind::RichEdit:
        case ControlKind::TreeView: return true;
        default: return false;
    }
}

bool WindowPeer::IsGraphic() const {
    return control_.Kind() == ControlKind::Label || control_.Kind() == ControlKind::Image ||
           control_.Kind() == ControlKind::Gauge;
}

// The background has to be painted before the text is drawn over it. The null brush keeps Windows
// from filling over it afterwards; it is a stock object, so nobody has to delete it.
HBRUSH WindowPeer::TransparentColors(HDC dc) {
    PaintFormBackground(context_, control_, dc);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, context_.Rgb(control_.Font().Color));
    return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
}

LRESULT WindowPeer::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SETFOCUS: {
            if (control_.IsWindowed()) control_.Owner().FocusArrived(control_);
            LRESULT result = PassOn(message, wParam, lParam);
            RefreshDefaultLook(control_.Owner());
            return result;
        }
        case WM_SETCURSOR:
            if (SetOwnCursor(LOWORD(lParam))) return TRUE;
            break;
        // The wheel goes to the focused control. One that scrolls nothing
        // of its own hands it to the form, which gives it to what lies under
        // the pointer (a pane of rows); Wine's one-line edit would swallow it.
        case WM_MOUSEWHEEL:
            if (!ScrollsItself()) return SendMessageA(FormWindowOf(control_), message, wParam, lParam);
            break;
        case WM_MOUSEMOVE: {
            Point at = ShownDpi().Unscale(Point{XOf(lParam), YOf(lParam)});
            control_.MouseMove(CurrentShift(), at.X, at.Y);
            break;
        }
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDOWN:
        case WM_MBUTTONDBLCLK:
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
        case WM_MBUTTONUP: return MouseButtonMessage(message, wParam, lParam);
        default: break;
    }
    return PassOn(message, wParam, lParam);
}

// The application's screen cursor over the whole window while it is set
// (the hourglass), else the control's own in its client area.
bool WindowPeer::SetOwnCursor(UINT hitArea) const {
    CursorShape screen = context_.App->ScreenCursor();
    CursorShape shape = screen != crDefault ? screen : control_.Cursor();
    // False lets WM_SETCURSOR go on to the class's procedure, which sets the usual cursor.
    if (shape == crDefault || (screen == crDefault && hitArea != HTCLIENT)) return false;
    ::SetCursor(SystemCursor(shape));
    return true;
}

// Handlers must not free the control their event is for: the window is
// still in use when they return.
LRESULT WindowPeer::MouseButtonMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    ButtonMessage kind = Classify(message);
    int x = XOf(lParam), y = YOf(lParam);
    RECT client;
    GetClientRect(window_, &client);
    bool inside = x >= 0 && y >= 0 && x < client.right && y < client.bottom;
    Point at = ShownDpi().Unscale(Point{x, y});
    x = at.X;
    y = at.Y;
    ShiftState shift = CurrentShift();
    if (message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDBLCLK || message == WM_MBUTTONDBLCLK) shift |= ssDouble;
    if (kind.Down) {
        control_.MouseDown(kind.Button, shift, x, y);
        if (!IsGraphic()) return PassOn(message, wParam, lParam);
        SetCapture(window_);
        return 0;
    }
    bool captured = GetCapture() == window_;
    control_.MouseUp(kind.Button, shift, x, y);
    if (!IsGraphic()) return PassOn(message, wParam, lParam);
    if (captured) ReleaseCapture();
    if (kind.Button == mbLeft && inside) control_.Click();
    return 0;
}

}  // namespace ui::win32
