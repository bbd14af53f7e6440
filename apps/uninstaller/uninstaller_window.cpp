/*
 * Shows the uninstaller's message boxes and its progress window. ShowProgress creates the window,
 * stores this object in it and adds two labels and an owner-drawn bar; each Step then records the
 * counts, repaints the bar at once and handles waiting messages. The bar's paint request goes to
 * the parent, where WindowProc finds the object again and calls DrawBar. No separate message loop
 * runs, so the window reacts only while Pump is being called. If the window cannot be created, the
 * handles stay null and the steps go on without drawing.
 */
#include "apps/uninstaller/uninstaller_window.h"

namespace uninstaller_app {

namespace {

constexpr const char* WindowClass = "CobblestowUninstaller";
constexpr int ClientWidth = 420, ClientHeight = 132;
constexpr int BarId = 100;
constexpr COLORREF BarColor = RGB(0, 0, 128);

HFONT MakeFont(int weight) {
    // A negative height asks for a character height of 11 pixels, not a cell height.
    return CreateFontA(-11, 0, 0, 0, weight, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "MS Sans Serif");
}

HWND MakeLabel(HWND parent, HINSTANCE instance, const std::string& text, int top, int height, HFONT font) {
    // SS_NOPREFIX keeps an ampersand in the text visible instead of turning it into an underline.
    HWND label = CreateWindowExA(0, "STATIC", text.c_str(), WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, 16, top,
                                 ClientWidth - 32, height, parent, nullptr, instance, nullptr);
    SendMessageA(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return label;
}

}  // namespace

UninstallerWindow::~UninstallerWindow() {
    // Destroying the window takes its labels and bar with it, so the fonts are deleted only after
    // the controls that use them are gone.
    if (window_) DestroyWindow(window_);
    if (font_) DeleteObject(font_);
    if (headingFont_) DeleteObject(headingFont_);
}

bool UninstallerWindow::Ask(const std::string& title, const std::string& question) {
    return MessageBoxA(window_, question.c_str(), title.c_str(), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void UninstallerWindow::ShowError(const std::string& title, const std::string& message) {
    MessageBoxA(window_, message.c_str(), title.c_str(), MB_OK | MB_ICONERROR);
}

void UninstallerWindow::ShowProgress(const std::string& heading, const std::string& text) {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance_;
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = WindowClass;
    windowClass.hIcon = LoadIcon(nullptr, IDI_APPLICATION);
    RegisterClassA(&windowClass);

    DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_MINIMIZEBOX;
    RECT frame{0, 0, ClientWidth, ClientHeight};
    // Grows the rectangle from the wanted client area to the outer size, caption and borders
    // included, which the centring needs.
    AdjustWindowRect(&frame, style, FALSE);
    int width = frame.right - frame.left, height = frame.bottom - frame.top;
    int left = (GetSystemMetrics(SM_CXSCREEN) - width) / 2, top = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    window_ = CreateWindowExA(0, WindowClass, heading.c_str(), style, left, top, width, height, nullptr, nullptr,
                              instance_, nullptr);
    if (!window_) return;  // the work goes on without a window
    // Messages sent during creation arrive before this pointer is stored, which is why WindowProc
    // checks it for null. It has to be set before the bar first paints.
    SetWindowLongPtrA(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    font_ = MakeFont(FW_NORMAL);
    headingFont_ = MakeFont(FW_BOLD);
    MakeLabel(window_, instance_, heading, 16, 32, headingFont_);
    MakeLabel(window_, instance_, text, 56, 16, font_);
    // SS_OWNERDRAW makes the control send WM_DRAWITEM to its parent, with BarId in wParam.
    bar_ = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE | SS_OWNERDRAW, 16, 80, ClientWidth - 32, 20,
                           window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(BarId)), instance_, nullptr);
    ShowWindow(window_, SW_SHOWNORMAL);
    UpdateWindow(window_);
    Pump();
}

void UninstallerWindow::ShowEnd(const std::string& title, const std::string& message) {
    // A carriage return in the message, meaning more than one line, selects the warning icon.
    bool clean = message.find('\r') == std::string::npos;
    MessageBoxA(window_, message.c_str(), title.c_str(), MB_OK | (clean ? MB_ICONINFORMATION : MB_ICONWARNING));
}

void UninstallerWindow::Step(size_t done, size_t total) {
    done_ = done;
    // An empty job counts as a total of 1, since DrawBar divides by it.
    total_ = total ? total : 1;
    if (bar_) {
        // The background needs no erasing because DrawBar fills the whole bar; UpdateWindow paints
        // now instead of waiting for the queue to empty.
        InvalidateRect(bar_, nullptr, FALSE);
        UpdateWindow(bar_);
    }
    Pump();
}

void UninstallerWindow::Pump() {
    MSG message;
    // Takes what is queued for this thread's windows and returns once nothing is left, without
    // waiting.
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

void UninstallerWindow::DrawBar(const DRAWITEMSTRUCT& item) const {
    RECT frame = item.rcItem;
    // BF_ADJUST shrinks the frame to the area inside the edge, so the fills below leave the edge
    // intact.
    DrawEdge(item.hDC, &frame, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    FillRect(item.hDC, &frame, GetSysColorBrush(COLOR_WINDOW));
    RECT done = frame;
    // Multiplies before dividing to keep the fraction: 1 of 4 steps in a frame 384 pixels wide
    // fills 96. A count beyond the total is held at the full width.
    done.right = frame.left + static_cast<LONG>((frame.right - frame.left) * (done_ > total_ ? total_ : done_) /
                                                total_);
    HBRUSH brush = CreateSolidBrush(BarColor);
    FillRect(item.hDC, &done, brush);
    DeleteObject(brush);
}

// Nothing here raises: no exception may pass through the system's frames.
LRESULT CALLBACK UninstallerWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<UninstallerWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    switch (message) {
        case WM_DRAWITEM:
            if (self && wParam == BarId) {
                self->DrawBar(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
                return TRUE;
            }
            break;
        case WM_CTLCOLORSTATIC:
            // Label text is drawn without a background of its own, over the same colour as the
            // window. The system owns this brush, so it is not deleted.
            SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
        case WM_CLOSE:
            // Answering here keeps the default handling from destroying the window.
            return 0;  // the uninstallation runs to its end
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace uninstaller_app
