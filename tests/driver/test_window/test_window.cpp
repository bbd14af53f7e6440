// A small window to test the driver against: buttons in every state, a check
// box, a hint line that shows the hint of the control under the mouse
// pointer (as the setup's window does), a question in a message box, a button
// that keeps the program busy without taking messages, and an exit code.
#include "tests/driver/win.h"

#include <string>
#include <vector>

namespace {

// WM_DESTROY hands this to PostQuitMessage, it comes back to WinMain as the wParam of WM_QUIT, and
// WinMain returns it as the exit code of the process.
constexpr int kExitCode = 3;

// The ids count up from 100 (idAsk is 101, idExit 109), clear of IDOK (1) and IDCANCEL (2): the
// IDCANCEL command that IsDialogMessageA makes of the Escape key matches no case in OnCommand.
enum ControlId { idGoOn = 100, idAsk, idBusy, idHidden, idDisabled, idCheck, idLink, idHint, idResult, idExit };

struct ControlPlan {
    int Id;
    const char* ClassName;
    const char* Text;
    DWORD Style;
    int Left, Top, Width, Height;
    const char* Hint;
};

// Creation follows this order, and with it the order in which Tab visits the controls that have
// WS_TABSTOP. Positions are in client pixels and have to stay within the 320 by 200 area
// CreateWindows asks for; the hint line reaches furthest, to 310 by 190.
const ControlPlan kControls[] = {
    {idGoOn, "Button", "&Go on", BS_DEFPUSHBUTTON | WS_TABSTOP, 10, 10, 100, 25, "Carry on with the work."},
    {idAsk, "Button", "&Ask", BS_PUSHBUTTON | WS_TABSTOP, 10, 45, 100, 25, "Ask a question."},
    {idBusy, "Button", "&Busy", BS_PUSHBUTTON | WS_TABSTOP, 10, 80, 100, 25, "Work without taking messages."},
    {idHidden, "Button", "Hidden", BS_PUSHBUTTON, 10, 115, 100, 25, ""},
    {idDisabled, "Button", "Disabled", BS_PUSHBUTTON | WS_DISABLED, 120, 115, 100, 25, ""},
    {idCheck, "Button", "&Check", BS_AUTOCHECKBOX | WS_TABSTOP, 120, 10, 100, 17, "Tick me."},
    {idLink, "Static", "Link & more", SS_NOPREFIX, 120, 80, 80, 13, "Link & more\rhttps://example.invalid/"},
    {idHint, "Static", "", SS_NOPREFIX, 150, 150, 160, 40, ""},
    {idResult, "Static", "", 0, 120, 45, 150, 13, ""},
    {idExit, "Button", "E&xit", BS_PUSHBUTTON | WS_TABSTOP, 10, 160, 100, 25, "Leave."},
};

HWND mainWindow;

// Returns an empty text for a control not in the table, never null, so that UpdateHint can build a
// std::string from it.
const char* HintOf(HWND control) {
    int id = GetDlgCtrlID(control);
    for (const auto& plan : kControls)
        if (plan.Id == id) return plan.Hint;
    return "";
}

void SetResult(const char* text) { SetDlgItemTextA(mainWindow, idResult, text); }

void OnCommand(int id) {
    switch (id) {
        case idGoOn: SetResult("went on"); break;
        case idAsk: {
            // The box runs its own message loop, so the hint line stands still and the result is
            // set only once the box is closed. Any answer but IDYES is shown as No.
            int answer = MessageBoxA(mainWindow, "Shall we go on?\r\rSay yes or no.", "Driver test window",
                                     MB_YESNO | MB_ICONERROR);
            SetResult(answer == IDYES ? "answer: Yes" : "answer: No");
            break;
        }
        case idBusy:
            // Sleeps on the thread that owns the window: for 1.5 seconds no message is handled,
            // and only then does the result change.
            Sleep(1500);
            SetResult("busy done");
            break;
        case idExit: DestroyWindow(mainWindow); break;
    }
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            if (HIWORD(wParam) == BN_CLICKED) OnCommand(LOWORD(wParam));
            return 0;
        // The close box ends here too, since DefWindowProcA answers WM_CLOSE by destroying the
        // window; both ways out give the same exit code.
        case WM_DESTROY: PostQuitMessage(kExitCode); return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// When the queue runs dry, the hint line shows the hint of the control under
// the pointer.
void UpdateHint() {
    POINT at;
    if (!GetCursorPos(&at) || !ScreenToClient(mainWindow, &at)) return;
    // Outside the client area this is null, and between controls it is the main window itself;
    // both clear the hint. A disabled control is still found, a hidden one is not.
    HWND over = ChildWindowFromPointEx(mainWindow, at, CWP_SKIPINVISIBLE);
    std::string hint = over && over != mainWindow ? HintOf(over) : "";
    char shown[256] = {};
    GetDlgItemTextA(mainWindow, idHint, shown, sizeof shown);
    // Written only on a change: setting the text repaints the line, and doing so on each pass
    // would make it flicker.
    if (hint != shown) SetDlgItemTextA(mainWindow, idHint, hint.c_str());
}

void CreateWindows(HINSTANCE instance) {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = "DriverTestWindow";
    RegisterClassA(&windowClass);
    DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    // AdjustWindowRect moves left and top below zero to make room for the frame, so the outer size
    // is the difference of the edges, not right and bottom alone.
    RECT outer{0, 0, 320, 200};
    AdjustWindowRect(&outer, style, FALSE);
    mainWindow = CreateWindowExA(0, "DriverTestWindow", "Driver test window", style, 100, 100, outer.right - outer.left,
                                 outer.bottom - outer.top, nullptr, nullptr, instance, nullptr);
    HGDIOBJ font = GetStockObject(DEFAULT_GUI_FONT);
    for (const auto& plan : kControls) {
        DWORD visible = plan.Id == idHidden ? 0 : WS_VISIBLE;
        HWND control = CreateWindowExA(0, plan.ClassName, plan.Text, WS_CHILD | visible | plan.Style, plan.Left,
                                       plan.Top, plan.Width, plan.Height, mainWindow,
                                       reinterpret_cast<HMENU>(static_cast<INT_PTR>(plan.Id)), instance, nullptr);
        SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
    ShowWindow(mainWindow, SW_SHOWNORMAL);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    CreateWindows(instance);
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        // Handles Tab and the Alt keys of the captions; a message it has taken must not be
        // dispatched a second time.
        if (!IsDialogMessageA(mainWindow, &message)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        // PM_NOREMOVE leaves the message, WM_QUIT included, for the next GetMessageA, which fills
        // `message` anew.
        if (!PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE)) UpdateHint();
    }
    return int(message.wParam);
}
