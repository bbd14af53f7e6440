#include "ui/win32/form_peer.h"

#include "ui/button.h"
#include "ui/guarded.h"
#include "ui/win32/background.h"
#include "ui/win32/pictures.h"
#include "ui/win32/system_dpi.h"
#include "ui/window_class.h"

namespace ui::win32 {

namespace {

HWND HandleOf(const Control& control) { return static_cast<WindowPeer*>(control.GetPeer())->Handle(); }

#ifndef WM_DPICHANGED
constexpr UINT WM_DPICHANGED = 0x02E0;
#endif

}  // namespace

void FormPeer::RegisterWindowClass(HINSTANCE instance) {
    // The background brush stays null, which fits the handling of WM_ERASEBKGND: painting is left
    // to WM_PAINT.
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = &FormPeer::FormProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hIcon = LoadIcon(nullptr, IDI_APPLICATION);
    windowClass.lpszClassName = kFormWindowClass;
    // A class that is already there counts as success, so a repeated call does no harm.
    if (!RegisterClassExA(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        ThrowLastError(std::string("Cannot register the window class ") + kFormWindowClass);
}

FormPeer::FormPeer(Context& context, Form& form) : WindowPeer(context, form), form_(form) {
    RECT b = ShownBounds();
    HWND window = CreateWindowExA(ExtendedStyle(), kFormWindowClass, form.Caption().c_str(), WindowStyle(), b.left,
                                  b.top, b.right - b.left, b.bottom - b.top, nullptr, nullptr, context.Instance, this);
    if (!window) ThrowLastError("Cannot make the window \"" + form.Caption() + "\"");
}

LRESULT CALLBACK FormPeer::FormProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* peer = static_cast<FormPeer*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        peer->Adopt(window);
    }
    WindowPeer* peer = Of(window);
    // The system may send a message or two before WM_NCCREATE, when no peer is attached yet.
    if (!peer) return DefWindowProcA(window, message, wParam, lParam);
    // The caller is system code, through which no C++ exception may pass, so the handler runs
    // inside Guarded.
    return Guarded(*peer->Ctx().App, LRESULT(0), [&] { return peer->HandleMessage(message, wParam, lParam); });
}

// WS_CLIPCHILDREN is in every variant so that painting the background does not draw over the
// children. BorderIcons counts only for the ordinary border: a dialog has its system menu
// regardless and no minimize box.
DWORD FormPeer::WindowStyle() const {
    if (form_.BorderStyle() == bsNone) return WS_POPUP | WS_CLIPCHILDREN;
    if (form_.BorderStyle() == bsDialog) return WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_CLIPCHILDREN;
    if (form_.BorderIcons() & biSystemMenu) style |= WS_SYSMENU;
    if (form_.BorderIcons() & biMinimize) style |= WS_MINIMIZEBOX;
    return style;
}

// A window that stays behind another one is no task of its own: it has no
// button in the task bar.
DWORD FormPeer::ExtendedStyle() const {
    if (form_.BorderStyle() == bsDialog) return WS_EX_DLGMODALFRAME;
    return form_.StaysBehind() ? WS_EX_TOOLWINDOW : 0;
}

// Null also when the front form has no window yet; this form is then shown like any other.
HWND FormPeer::FrontWindow() const {
    Form* front = form_.StaysBehind();
    return front && front->GetPeer() ? HandleOf(*front) : nullptr;
}

// A window that stays behind another one is shown without taking the
// activation, directly below the other one.
void FormPeer::ShowOrHide() {
    if (!form_.Visible()) {
        ShowWindow(window_, SW_HIDE);
        return;
    }
    HWND front = FrontWindow();
    ShowWindow(window_, front ? SW_SHOWNOACTIVATE : SW_SHOWNORMAL);
    if (front) SetWindowPos(window_, front, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// Whatever moves the window in the z-order (a click on it, the system
// bringing it up) puts it directly below its front window instead.
void FormPeer::KeepBehindFront(WINDOWPOS& position) const {
    HWND front = FrontWindow();
    // Left alone when the z-order is not changing or the front window is hidden. Otherwise the
    // structure is altered in place, and the system uses the altered values.
    if (!front || (position.flags & SWP_NOZORDER) || !IsWindowVisible(front)) return;
    position.hwndInsertAfter = front;
}

// The frame as the system draws it at the window's dpi, in units.
Size FormPeer::FrameSize() {
    Size frame = FrameSizeAt(WindowStyle(), ExtendedStyle(), ShownDpi());
    return {ShownDpi().Unscale(frame.Width), ShownDpi().Unscale(frame.Height)};
}

int FormPeer::WindowDpi() { return win32::WindowDpi(window_).Value(); }

// Places on the screen are in units of the system's dpi, like the screen's
// size (Backend::ScreenSize); the client area is the form's client size at
// the window's dpi, and the frame the system's at that dpi around it.
// Where the system's frame is not the one it gave for the dpi (a window
// told of a dpi the system does not draw its frame at), the window grows or
// shrinks by the difference, so that the client area is what the form asks.
void FormPeer::PlaceWindow() {
    RECT b = ShownBounds();
    Size frame = FrameSizeAt(WindowStyle(), ExtendedStyle(), ShownDpi());
    Size wanted{int(b.right - b.left) - frame.Width, int(b.bottom - b.top) - frame.Height};
    placing_ = true;
    MoveWindow(window_, b.left, b.top, b.right - b.left, b.bottom - b.top, TRUE);
    RECT client{};
    GetClientRect(window_, &client);
    int dx = wanted.Width - client.right, dy = wanted.Height - client.bottom;
    if ((dx || dy) && !IsIconic(window_))
        MoveWindow(window_, b.left, b.top, b.right - b.left + dx, b.bottom - b.top + dy, TRUE);
    placing_ = false;
    SyncBounds();
}

RECT FormPeer::ShownBounds() const {
    Dpi screen = SystemDpi(), shown = ShownDpi();
    Size frame = FrameSizeAt(WindowStyle(), ExtendedStyle(), shown);
    int left = screen.Scale(form_.Left()), top = screen.Scale(form_.Top());
    RECT bounds{left, top, left + shown.Scale(form_.ClientWidth()) + frame.Width,
                top + shown.Scale(form_.ClientHeight()) + frame.Height};
    // The screen's size in units is rounded up: a window that reaches its
    // edge in units reaches it in pixels, not a pixel beyond.
    int unit = (shown.Value() + kDesignDpi - 1) / kDesignDpi;
    int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    if (bounds.right > width && bounds.right - width < unit) bounds.right = width;
    if (bounds.bottom > height && bounds.bottom - height < unit) bounds.bottom = height;
    return bounds;
}

void FormPeer::Update(Property what) {
    switch (what) {
        case Property::Bounds: PlaceWindow(); break;
        case Property::Caption: SetWindowTextA(window_, form_.Caption().c_str()); break;
        case Property::Visible: ShowOrHide(); break;
        case Property::Enabled: EnableWindow(window_, form_.Enabled()); break;
        case Property::Appearance: {
            LONG_PTR kept = GetWindowLongPtrA(window_, GWL_STYLE) & (WS_VISIBLE | WS_DISABLED | WS_MINIMIZE);
            SetWindowLongPtrA(window_, GWL_STYLE, LONG_PTR(WindowStyle()) | kept);
            LONG_PTR ex = GetWindowLongPtrA(window_, GWL_EXSTYLE) & ~LONG_PTR(WS_EX_TOOLWINDOW);
            SetWindowLongPtrA(window_, GWL_EXSTYLE, ex | LONG_PTR(ExtendedStyle()));
            // The owner of a top-level window is kept where its parent would be.
            Form* owner = form_.OwnerForm();
            SetWindowLongPtrA(window_, GWLP_HWNDPARENT,
                              LONG_PTR(owner && owner->GetPeer() ? HandleOf(*owner) : nullptr));
            SetWindowPos(window_, nullptr, 0, 0, 0, 0,
                         SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            InvalidateRect(window_, nullptr, FALSE);
            break;
        }
        case Property::Picture: ApplyIcon(); break;
        default: break;
    }
}

void FormPeer::ApplyIcon() {
    const auto& icon = form_.Icon();
    UniqueIcon big = icon ? IconOf(*icon, IconSizeAt(ShownDpi())) : nullptr;
    UniqueIcon small = icon ? IconOf(*icon, SmallIconSizeAt(ShownDpi())) : nullptr;
    SendMessageA(window_, WM_SETICON, ICON_BIG, LPARAM(big.get()));
    SendMessageA(window_, WM_SETICON, ICON_SMALL, LPARAM(small.get()));
    bigIcon_ = std::move(big);
    smallIcon_ = std::move(small);
}

void FormPeer::Repaint() {
    // RDW_UPDATENOW paints before the call returns instead of waiting for the message loop.
    RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

// Activating the window brings WM_ACTIVATE, whose handler passes the focus on to a control.
void FormPeer::SetFocus() { SetForegroundWindow(window_); }

void FormPeer::PlaceChild(Control& child, Control* above) {
    // The child goes directly below the given control, or to the top when there is none.
    SetWindowPos(HandleOf(child), above ? HandleOf(*above) : HWND_TOP, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
}

void FormPeer::PostCloseRequest() {
    // Posted, not sent, so the form closes in a later turn of the message loop and not inside the
    // caller. ProcessPaintMessages leaves the request in the queue.
    if (!PostMessageA(window_, kCloseRequest, 0, 0))
        ThrowLastError("Cannot post the close request to the window \"" + form_.Caption() + "\"");
}

LRESULT FormPeer::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ERASEBKGND: return 1;  // WM_PAINT paints everything
        case WM_PAINT: {
            PaintScope paint(window_);
            PaintFormBackground(Ctx(), form_, paint.Dc());
            return 0;
        }
        case WM_COMMAND: return ChildCommand(wParam, lParam);
        case WM_VSCROLL:
            if (WindowPeer* bar = Of(HWND(lParam))) bar->Scroll(LOWORD(wParam));
            return 0;
        // Sent to the focused control, which passes it on to its parent: the
        // form gives it to what lies under the pointer.
        case WM_MOUSEWHEEL: {
            POINT at{XOf(lParam), YOf(lParam)};
            ScreenToClient(window_, &at);
            form_.MouseWheelArrived(ShownDpi().Unscale(Point{at.x, at.y}), GET_WHEEL_DELTA_WPARAM(wParam));
            return 0;
        }
        case WM_NOTIFY: {
            auto* header = reinterpret_cast<NMHDR*>(lParam);
            if (WindowPeer* child = Of(header->hwndFrom)) return child->Notify(*header);
            break;
        }
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORBTN: return ChildColor(HDC(wParam), HWND(lParam), message, wParam, lParam);
        case DM_GETDEFID: {
            Button* button = form_.DefaultButton();
            return button ? MAKELRESULT(GetDlgCtrlID(HandleOf(*button)), DC_HASDEFID) : 0;
        }
        case WM_NEXTDLGCTL: MoveDialogFocus(wParam, lParam); return 0;
        case kCloseRequest: form_.CloseRequestArrived(); return 0;
        case WM_DEVICECHANGE:
            if (!form_.DeviceChangeHook) break;
            form_.DeviceChangeHook(form_);
            return 0;
        // While the program's work lets paints through, nothing closes the
        // window under it.
        case WM_CLOSE:
            if (!Ctx().PaintsOnly) form_.Close();
            return 0;
        case WM_SYSCOMMAND:
            if ((wParam & 0xFFF0) == SC_CLOSE && Ctx().PaintsOnly) return 0;
            break;
        case WM_ACTIVATE:
            if (LOWORD(wParam) == WA_INACTIVE) break;
            form_.Activated();
            RestoreFocus();
            return 0;
        case WM_SETFOCUS: RestoreFocus(); return 0;
        case WM_MOVE:
        case WM_SIZE:
            if (!placing_) SyncBounds();
            break;
        case WM_WINDOWPOSCHANGING: KeepBehindFront(*reinterpret_cast<WINDOWPOS*>(lParam)); break;
        case WM_DPICHANGED: MovedToDpi(Dpi(LOWORD(wParam)), *reinterpret_cast<const RECT*>(lParam)); return 0;
        default: break;
    }
    return WindowPeer::HandleMessage(message, wParam, lParam);
}

LRESULT FormPeer::ChildCommand(WPARAM wParam, LPARAM lParam) {
    if (HWND child = HWND(lParam)) {
        if (WindowPeer* peer = Of(child)) peer->Command(HIWORD(wParam));
        return 0;
    }
    // The dialog manager's Enter and Escape when no button answered for them.
    Button* button = LOWORD(wParam) == IDOK       ? form_.DefaultButton()
                     : LOWORD(wParam) == IDCANCEL ? form_.CancelButton()
                                                  : nullptr;
    if (button) button->Click();
    return 0;
}

LRESULT FormPeer::ChildColor(HDC dc, HWND child, UINT message, WPARAM wParam, LPARAM lParam) {
    // A child without a peer, or one whose peer gives no brush, gets the system's colours.
    if (WindowPeer* peer = Of(child))
        if (HBRUSH brush = peer->ControlColor(dc)) return LRESULT(brush);
    return DefWindowProcA(window_, message, wParam, lParam);
}

// The focus goes back to the control that had it, or to the first one that
// can take it.
void FormPeer::RestoreFocus() {
    Control* active = form_.ActiveControl();
    if (active && active->CanFocus()) {
        ::SetFocus(HandleOf(*active));
        return;
    }
    for (Control* c : form_.TabList())
        if (c->TabStop() && c->CanFocus()) {
            // Recorded before the focus moves, so the form already names this control when the
            // focus messages arrive. If no control qualifies, the focus stays where it is.
            form_.SetActiveControl(c);
            ::SetFocus(HandleOf(*c));
            return;
        }
}

// What the dialog manager asks of the window for an accelerator: a label's
// accelerator first focuses the label (lParam set, wParam the control), then
// asks for the next control in tab order (both zero), which is the control
// the label lies right above; wParam set with lParam zero asks for the
// previous one. An edit reached so has its text selected, as typing over it
// expects.
void FormPeer::MoveDialogFocus(WPARAM wParam, LPARAM lParam) {
    HWND target = LOWORD(lParam) ? HWND(wParam) : GetNextDlgTabItem(window_, GetFocus(), wParam != 0);
    if (!target || !IsChild(window_, target)) return;
    if (SendMessageA(target, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessageA(target, EM_SETSEL, 0, -1);
    ::SetFocus(target);
}

// The form's frame in units stays what it has been (none while the window
// is being made).
void FormPeer::SyncBounds() {
    if (IsIconic(window_)) return;
    RECT r, client;
    GetWindowRect(window_, &r);
    GetClientRect(window_, &client);
    Dpi screen = SystemDpi(), shown = ShownDpi();
    Size frame{form_.Width() - form_.ClientWidth(), form_.Height() - form_.ClientHeight()};
    form_.BoundsChangedBySystem({screen.Unscale(int(r.left)), screen.Unscale(int(r.top)),
                                 shown.Unscale(int(client.right)) + frame.Width,
                                 shown.Unscale(int(client.bottom)) + frame.Height});
}

// The window went to a monitor of another dpi: it takes the place the
// system suggests and lays itself out at the new dpi, keeping its size in
// units.
void FormPeer::MovedToDpi(Dpi dpi, const RECT& suggested) {
    Dpi screen = SystemDpi();
    form_.BoundsChangedBySystem(
        {screen.Unscale(int(suggested.left)), screen.Unscale(int(suggested.top)), form_.Width(), form_.Height()});
    form_.DpiChangedBySystem(dpi);
}

}  // namespace ui::win32
