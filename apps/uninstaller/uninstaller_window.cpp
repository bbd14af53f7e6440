#include "apps/uninstaller/uninstaller_window.h"

namespace uninstaller_app {

namespace {

constexpr const char* WindowClass = "CobblestowUninstaller";
// Places in units of 96 dpi; the window shows them at its own dpi.
constexpr int ClientWidth = 420, ClientHeight = 132;
constexpr int BarId = 100;
constexpr DWORD WindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_MINIMIZEBOX;
#ifndef WM_DPICHANGED
constexpr UINT WM_DPICHANGED = 0x02E0;
#endif

// The window's dpi where Windows tells it (from Windows 10), else the
// screen's.
int DpiOf(HWND window) {
    using DpiForWindow = UINT(WINAPI*)(HWND);
    static const auto dpiForWindow = reinterpret_cast<DpiForWindow>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), "GetDpiForWindow")));
    if (dpiForWindow && window)
        if (UINT dpi = dpiForWindow(window)) return int(dpi);
    HDC screen = GetDC(nullptr);
    int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : 96;
}

// 8 points: 11 pixels at 96 dpi.
HFONT MakeFont(int weight, int dpi) {
    return CreateFontA(-MulDiv(8, dpi, 72), 0, 0, 0, weight, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "MS Sans Serif");
}

HWND MakeLabel(HWND parent, HINSTANCE instance, const std::string& text) {
    return CreateWindowExA(0, "STATIC", text.c_str(), WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, 0, 0, 0, 0, parent,
                           nullptr, instance, nullptr);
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

    window_ =
        CreateWindowExA(0, WindowClass, heading.c_str(), WindowStyle, 0, 0, 0, 0, nullptr, nullptr, instance_, nullptr);
    if (!window_) return;  // the work goes on without a window
    SetWindowLongPtrA(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    headingLabel_ = MakeLabel(window_, instance_, heading);
    textLabel_ = MakeLabel(window_, instance_, text);
    // The system's progress bar, which screen readers read.
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&controls);
    bar_ = CreateWindowExA(0, PROGRESS_CLASSA, "", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, window_,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(BarId)), instance_, nullptr);
    int dpi = DpiOf(window_);
    RECT frame{0, 0, MulDiv(ClientWidth, dpi, 96), MulDiv(ClientHeight, dpi, 96)};
    AdjustWindowRect(&frame, WindowStyle, FALSE);
    int width = frame.right - frame.left, height = frame.bottom - frame.top;
    RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    LayOut(dpi, {(screen.right - width) / 2, (screen.bottom - height) / 2, (screen.right + width) / 2,
                 (screen.bottom + height) / 2});
    ShowWindow(window_, SW_SHOWNORMAL);
    UpdateWindow(window_);
    Pump();
}

// The window at `dpi` in the place given, its fonts and controls with it.
void UninstallerWindow::LayOut(int dpi, const RECT& place) {
    auto scaled = [dpi](int units) { return MulDiv(units, dpi, 96); };
    HFONT font = MakeFont(FW_NORMAL, dpi), headingFont = MakeFont(FW_BOLD, dpi);
    SendMessageA(headingLabel_, WM_SETFONT, reinterpret_cast<WPARAM>(headingFont), FALSE);
    SendMessageA(textLabel_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    if (font_) DeleteObject(font_);
    if (headingFont_) DeleteObject(headingFont_);
    font_ = font;
    headingFont_ = headingFont;
    int width = scaled(ClientWidth - 32);
    MoveWindow(headingLabel_, scaled(16), scaled(16), width, scaled(32), TRUE);
    MoveWindow(textLabel_, scaled(16), scaled(56), width, scaled(16), TRUE);
    MoveWindow(bar_, scaled(16), scaled(80), width, scaled(20), TRUE);
    MoveWindow(window_, place.left, place.top, place.right - place.left, place.bottom - place.top, TRUE);
}

void UninstallerWindow::ShowEnd(const std::string& title, const std::string& message) {
    // A carriage return in the message, meaning more than one line, selects the warning icon.
    bool clean = message.find('\r') == std::string::npos;
    MessageBoxA(window_, message.c_str(), title.c_str(), MB_OK | (clean ? MB_ICONINFORMATION : MB_ICONWARNING));
}

void UninstallerWindow::Step(size_t done, size_t total) {
    done_ = done;
    total_ = total ? total : 1;
    if (bar_) {
        // The range is the count of steps, up to what 32 bits hold.
        constexpr size_t most = 0x7FFFFFFF;
        SendMessageA(bar_, PBM_SETRANGE32, 0, LPARAM(total_ < most ? total_ : most));
        SendMessageA(bar_, PBM_SETPOS, WPARAM(done_ < most ? done_ : most), 0);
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

// Nothing here raises: no exception may pass through the system's frames.
LRESULT CALLBACK UninstallerWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<UninstallerWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    switch (message) {
        case WM_CTLCOLORSTATIC:
            SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
        case WM_CLOSE: return 0;  // the uninstallation runs to its end
        case WM_DPICHANGED:
            if (self) self->LayOut(LOWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
            return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace uninstaller_app
