/*
 * Turns a wake-up from another thread into a call of the application's RunPosted on the thread
 * that made the window. The constructor registers the class, makes the window and stores the
 * context's address in it. Wake only posts a private message; Proc, run by whichever loop
 * dispatches it, reads the context back.
 */
#include "ui/win32/posted_window.h"

#include "ui/application.h"
#include "ui/win32/windows_ui.h"

namespace ui::win32 {

namespace {

constexpr char kPostedWindowClass[] = "CobblestowPostedWork";
constexpr UINT kRunPosted = WM_APP + 7;

}  // namespace

PostedWindow::PostedWindow(Context& context) : context_(context) {
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = &PostedWindow::Proc;
    windowClass.hInstance = context.Instance;
    windowClass.lpszClassName = kPostedWindowClass;
    // A second window of this kind in the process finds the class registered already, which is no
    // failure.
    if (!RegisterClassExA(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        ThrowLastError(std::string("Cannot register the window class ") + kPostedWindowClass);
    window_ =
        CreateWindowExA(0, kPostedWindowClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, context.Instance, nullptr);
    if (!window_) ThrowLastError("Cannot make the window for posted work");
    SetWindowLongPtrA(window_, GWLP_USERDATA, LONG_PTR(&context_));
}

PostedWindow::~PostedWindow() {
    // DestroyWindow works only on the thread that made the window, so the object must end on that
    // thread.
    if (window_) DestroyWindow(window_);
}

void PostedWindow::Wake() { PostMessageA(window_, kRunPosted, 0, 0); }

LRESULT CALLBACK PostedWindow::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kRunPosted) {
        auto* context = reinterpret_cast<Context*>(GetWindowLongPtrA(window, GWLP_USERDATA));
        // RunPosted catches what the work throws: nothing passes the system's frames.
        if (context && context->App) context->App->RunPosted();
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace ui::win32
