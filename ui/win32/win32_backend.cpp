// The backend: peers, text measured with the real fonts, the system's
// colours and screen, message boxes, and the message loop.
#include <stdexcept>

#include "platform/win32/system_library.h"
#include "ui/application.h"
#include "ui/form.h"
#include "ui/win32/child_peers.h"
#include "ui/win32/cursors.h"
#include "ui/win32/form_peer.h"
#include "ui/win32/message_loop.h"
#include "ui/win32/posted_window.h"
#include "ui/win32/system_dpi.h"
#include "ui/win32/win32_ui.h"
#include "ui/win32/window_facts.h"

namespace ui::win32 {

namespace {

UINT IconFlags(MessageIcon icon) {
    // An icon kind not listed shows the box without an icon; in ButtonFlags an unlisted set of
    // buttons becomes a single OK.
    switch (icon) {
        case miError: return MB_ICONERROR;
        case miWarning: return MB_ICONWARNING;
        case miQuestion: return MB_ICONQUESTION;
        case miInformation: return MB_ICONINFORMATION;
        default: return 0;
    }
}

UINT ButtonFlags(MessageButtons buttons) {
    switch (buttons) {
        case mbOKCancel: return MB_OKCANCEL;
        case mbYesNo: return MB_YESNO;
        case mbYesNoCancel: return MB_YESNOCANCEL;
        case mbRetryCancel: return MB_RETRYCANCEL;
        case mbAbortRetryIgnore: return MB_ABORTRETRYIGNORE;
        default: return MB_OK;
    }
}

// Holds the context that the peers, the message loop and the posted-work window share, and passes
// most requests on to them. Attach must come before anything that uses the context's App; until
// then Proc of the posted-work window ignores its wake-ups.
class Win32Backend : public Backend {
public:
    Win32Backend() {
        context_.Instance = GetModuleHandleA(nullptr);
        INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_TREEVIEW_CLASSES | ICC_PROGRESS_CLASS};
        if (!InitCommonControlsEx(&controls)) ThrowLastError("Cannot initialise the common controls");
        // A null handle is accepted here, so that a program without rich text still runs:
        // RichEditPeer throws when one is made.
        context_.RichEditLibrary = platform::win32::LoadSystemLibrary("riched20.dll");
        FormPeer::RegisterWindowClass(context_.Instance);
    }
    ~Win32Backend() override {
        if (context_.RichEditLibrary) FreeLibrary(context_.RichEditLibrary);
    }

    void Attach(Application& app) override { context_.App = &app; }
    std::unique_ptr<Peer> CreatePeer(Control& control) override { return MakePeer(context_, control); }

    Size TextExtent(const Font& font, std::string_view line, Dpi dpi) override {
        ScreenDc screen;
        // The font is made for `dpi`, so the extent comes out in pixels at that dpi and is
        // converted back with the same value before it is returned.
        HGDIOBJ previous = SelectObject(screen, context_.Fonts.Get(font, dpi));
        SIZE extent{};
        GetTextExtentPoint32A(screen, line.data(), int(line.size()), &extent);
        // The screen's context gets its own font back before ScreenDc gives it up.
        SelectObject(screen, previous);
        return dpi.UnscaleUp(Size{extent.cx, extent.cy});
    }
    Color ColorToRgb(Color color) override { return context_.Rgb(color); }
    void ScreenCursorChanged(CursorShape shape) override { ::SetCursor(SystemCursor(shape)); }
    Size ScreenSize() override {
        return SystemDpi().UnscaleUp(Size{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)});
    }
    // The qualified name reaches the namespace's function; unqualified, the method would call
    // itself.
    Dpi SystemDpi() override { return win32::SystemDpi(); }
    int ColorDepth() override {
        ScreenDc screen;
        // Both factors are needed: 32 bits on one plane give 32, and 1 bit on each of four planes
        // gives 4.
        return GetDeviceCaps(screen, BITSPIXEL) * GetDeviceCaps(screen, PLANES);
    }

    // Without an owner the box is task-modal: every window of the program is
    // disabled while it shows. Closed, it leaves the activation to no window
    // in particular, and the keyboard to none: the window that was active
    // gets both back, its focused control with them.
    ModalResult ShowMessageBox(const MessageBoxRequest& request) override {
        HWND owner = request.Owner ? FormWindowOf(*request.Owner) : nullptr;
        // Read before the box opens, since the box itself becomes active. With an owner, Windows
        // reactivates that owner, so nothing is remembered.
        HWND active = owner ? nullptr : GetActiveWindow();
        UINT flags = IconFlags(request.Icon) | ButtonFlags(request.Buttons) | (owner ? 0 : MB_TASKMODAL);
        int answer = MessageBoxA(owner, request.Text.c_str(), request.Title.c_str(), flags);
        if (answer == 0) ThrowLastError("Cannot show the message box \"" + request.Title + "\"");
        // The box dispatches messages while it shows, so the remembered window may have been
        // destroyed, hidden or disabled meanwhile; it is activated only if it can still take the
        // input.
        if (active && IsWindow(active) && IsWindowVisible(active) && IsWindowEnabled(active)) SetActiveWindow(active);
        // The system's button numbers go out unchanged, so the ModalResult constants must agree
        // with IDOK, IDCANCEL and the rest.
        return ModalResult(answer);
    }

    void RunMessageLoop() override { loop_.Run(); }
    void RunModal(Form& form) override { loop_.RunModal(form); }
    // PostQuitMessage acts on the calling thread's queue, so this must be called on the loop's own
    // thread, unlike WakeForPosted.
    void WakeUp() override { PostQuitMessage(0); }
    void WakeForPosted() override { posted_.Wake(); }
    void ProcessPaintMessages() override { loop_.ProcessPaintMessages(); }
    void ProcessPending() override { loop_.ProcessPending(); }
    void ProcessInput() override { loop_.ProcessInput(); }

    void PostUserClick(Control& control) override {
        // A posted click would reach even a hidden or disabled control's window, which a real user
        // could not click, so such a request throws instead.
        if (!control.Visible() || !control.Enabled() || !control.Owner().Visible())
            throw std::logic_error("cannot click \"" + control.Caption() + "\": it is hidden or disabled");
        HWND window = static_cast<WindowPeer*>(control.GetPeer())->Handle();
        RECT client;
        GetClientRect(window, &client);
        // The point is in client coordinates, x in the low word and y in the high one: a client
        // area of 75 by 25 is clicked at 37, 12.
        LPARAM centre = MAKELPARAM(client.right / 2, client.bottom / 2);
        // Posted rather than sent: the method returns before the click is handled, and the loop
        // must run for it to take effect.
        PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, centre);
        PostMessageA(window, WM_LBUTTONUP, 0, centre);
    }

    void PostUserKey(Control& control, Key key) override {
        if (!control.CanFocus())
            throw std::logic_error("cannot press a key in \"" + control.Caption() + "\": it is hidden or disabled");
        // The focus moves at once, while the key messages wait in the queue behind whatever is
        // already there.
        control.SetFocus();
        HWND window = static_cast<WindowPeer*>(control.GetPeer())->Handle();
        PostMessageA(window, WM_KEYDOWN, key, 1);
        // A key release carries a repeat count of 1 with the two top bits set: the key was down
        // before, and it is now going up.
        PostMessageA(window, WM_KEYUP, key, LPARAM(0xC0000001));
    }

    WindowFacts Inspect(const Control& control) override {
        // The control must have its peer by now: the pointer is used without a test, here as in
        // the methods around it.
        return FactsOf(static_cast<WindowPeer*>(control.GetPeer())->Handle());
    }
    std::vector<WindowFacts> InspectChildren(const Form& form) override {
        return ChildFactsOf(static_cast<WindowPeer*>(form.GetPeer())->Handle());
    }

private:
    // Declared first because the loop and the posted-work window are built on a reference to it;
    // members are destroyed in reverse order, so it also outlives them.
    Context context_;
    MessageLoop loop_{context_};
    PostedWindow posted_{context_};
};

}  // namespace

std::unique_ptr<Backend> MakeBackend() { return std::make_unique<Win32Backend>(); }

uintptr_t WindowHandleOf(const Form& form) { return reinterpret_cast<uintptr_t>(FormWindowOf(form)); }

}  // namespace ui::win32
