// wait-window, expect-title, expect-client-size, expect-above, list,
// windows, screenshot, click-at: the program's top-level windows.
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "tests/driver/commands.h"
#include "tests/driver/control_facts.h"
#include "tests/driver/failure.h"
#include "tests/driver/screenshot.h"
#include "tests/driver/text.h"
#include "tests/driver/top_windows.h"

namespace driver {

namespace {

// "@X,Y": a point of the screen.
std::optional<POINT> ScreenPointOf(const std::string& wanted) {
    int x = 0, y = 0;
    // The trailing %c catches leftovers: "@10,20" fills two fields and is taken, "@10,20x" fills
    // three and is refused. The shortest valid form, "@1,2", has just the four characters asked
    // for.
    char end = 0;
    if (wanted.size() < 4 || wanted[0] != '@' || std::sscanf(wanted.c_str() + 1, "%d,%d%c", &x, &y, &end) != 2)
        return std::nullopt;
    return POINT{x, y};
}

// A visible top-level window that is not a message box, named by a part of
// its title, by its class, by "=TITLE", its whole title, or by "@X,Y", a
// point of the screen it covers (the topmost such window).
bool IsProgramWindow(const TopWindow& top, const std::string& wanted) {
    if (!top.Visible || top.ClassName == kDialogClass) return false;
    // A name that reads as a point is settled here and never compared with a title or class.
    // PtInRect leaves out the right and bottom edges, so a window from 0 to 100 covers x 99 but
    // not x 100.
    if (auto point = ScreenPointOf(wanted)) {
        RECT outer;
        return GetWindowRect(top.Window, &outer) && PtInRect(&outer, *point);
    }
    // A lone "=" has no title after it and falls through to the search below.
    if (wanted.size() > 1 && wanted[0] == '=') return top.Title == wanted.substr(1);
    return top.Title.find(wanted) != std::string::npos || top.ClassName == wanted;
}

// The program's first window named so, top of the z-order first.
std::optional<TopWindow> FindProgramWindow(const Session& session, const std::string& wanted) {
    for (const auto& top : TopWindows(session.ProcessId))
        if (IsProgramWindow(top, wanted)) return top;
    return std::nullopt;
}

// Stores the found window in session.Window, replacing an earlier one; when none is found the
// command throws and the session keeps the window it had.
void WaitWindow(Session& session, const Arguments& arguments) {
    const std::string wanted = DecodeMarks(arguments[0]);
    int timeout = TimeoutArgument(session, arguments, 1);
    bool found = PollUntil(timeout, [&] {
        if (auto top = FindProgramWindow(session, wanted)) {
            session.Window = top->Window;
            std::printf("window %s, class %s\n", Quoted(top->Title).c_str(), top->ClassName.c_str());
            return true;
        }
        // A timeout of 0 only asks whether the process has ended, which spares the rest of the
        // wait. After any-process the id is 0 and the test is skipped, since a window of another
        // process may still come once the started one is gone.
        if (session.ProcessId && WaitForSingleObject(session.Process, 0) == WAIT_OBJECT_0)
            throw Failure("the program ended before a window " + Quoted(wanted) + " appeared");
        FailOnMessageBox(session, "a window " + Quoted(wanted));
        return false;
    });
    if (!found) throw Failure("no window " + Quoted(wanted) + " appeared within " + std::to_string(timeout) + " ms");
}

// Looks once, without polling: a matching window that is still visible while it closes makes the
// command fail.
void ExpectNoWindow(Session& session, const Arguments& arguments) {
    const std::string unwanted = DecodeMarks(arguments[0]);
    for (const auto& top : TopWindows(session.ProcessId))
        if (IsProgramWindow(top, unwanted))
            throw Failure("expected no window " + Quoted(unwanted) + ", seen " + Quoted(top.Title) + " of class " +
                          top.ClassName);
}

void ExpectTitle(Session& session, const Arguments& arguments) {
    TextExpectation expected(arguments[0]);
    HWND window = session.RequireWindow();
    // The callback returns nothing when the title fits and the complaint otherwise. It reads the
    // title again on each call, while the window handle stays the one taken above.
    Expect(session, [&]() -> std::optional<std::string> {
        std::string title = WindowTextOf(window);
        if (expected.Matches(title)) return std::nullopt;
        return "window title: expected " + expected.Describe() + ", seen " + Quoted(title);
    });
}

// From here on, windows and message boxes of every process count: what the
// program started (a folder window, another program) can be looked for.
void AnyProcess(Session& session, const Arguments&) { session.ProcessId = 0; }

void ExpectClientSize(Session& session, const Arguments& arguments) {
    int width = ParseNumber(arguments[0], "a width"), height = ParseNumber(arguments[1], "a height");
    RECT client;
    GetClientRect(session.RequireWindow(), &client);
    // GetClientRect returns left and top as 0, so right and bottom are the width and height
    // themselves, without frame and title bar.
    if (client.right != width || client.bottom != height)
        throw Failure("client area: expected " + std::to_string(width) + "x" + std::to_string(height) + ", seen " +
                      std::to_string(client.right) + "x" + std::to_string(client.bottom));
}

// The window's frame as the user can use it, and its place on the screen.
std::optional<std::string> WindowStateProblem(HWND window, const std::string& state) {
    LONG style = GetWindowLongA(window, GWL_STYLE);
    RECT outer;
    GetWindowRect(window, &outer);
    int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
    bool holds;
    if (state == "resizable") holds = (style & WS_THICKFRAME) != 0;
    else if (state == "fixed-size") holds = (style & WS_THICKFRAME) == 0;
    else if (state == "minimize-box") holds = (style & WS_MINIMIZEBOX) != 0;
    else if (state == "no-minimize-box") holds = (style & WS_MINIMIZEBOX) == 0;
    else if (state == "maximize-box") holds = (style & WS_MAXIMIZEBOX) != 0;
    else if (state == "no-maximize-box") holds = (style & WS_MAXIMIZEBOX) == 0;
    else if (state == "system-menu") holds = (style & WS_SYSMENU) != 0;
    else if (state == "borderless") holds = (style & (WS_CAPTION | WS_THICKFRAME | WS_BORDER)) == 0;
    // A tool window, or one owned by another and not asking for a button.
    else if (state == "no-taskbar")
        holds = (GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) != 0 ||
                (GetWindow(window, GW_OWNER) && !(GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_APPWINDOW));
    else if (state == "owned") holds = GetWindow(window, GW_OWNER) != nullptr;
    else if (state == "covers-screen")
        holds = outer.left == 0 && outer.top == 0 && outer.right == screenWidth && outer.bottom == screenHeight;
    else if (state == "foreground") holds = GetForegroundWindow() == window;
    // Centred to the pixel, as integer halves allow.
    else if (state == "centered")
        holds = std::abs(outer.left + outer.right - screenWidth) <= 1 &&
                std::abs(outer.top + outer.bottom - screenHeight) <= 1;
    else
        throw UsageError("unknown window state " + Quoted(state) +
                         " (resizable fixed-size minimize-box no-minimize-box maximize-box no-maximize-box"
                         " system-menu centered borderless no-taskbar owned covers-screen foreground)");
    if (holds) return std::nullopt;
    char seen[160];
    std::snprintf(seen, sizeof seen, "style 0x%08lx, at %ld,%ld %ldx%ld on a %dx%d screen", style, outer.left,
                  outer.top, outer.right - outer.left, outer.bottom - outer.top, screenWidth, screenHeight);
    return "window: expected " + state + ", seen " + seen;
}

void ExpectWindow(Session& session, const Arguments& arguments) {
    HWND window = session.RequireWindow();
    // States are checked in the order given and the first that fails is reported; all have to hold
    // within the same pass. An unknown word throws UsageError only when a pass reaches it, after
    // the states before it held.
    Expect(session, [&]() -> std::optional<std::string> {
        for (const auto& state : arguments)
            if (auto problem = WindowStateProblem(window, state)) return problem;
        return std::nullopt;
    });
}

// The session's window lies above the other one in the z-order.
void ExpectAbove(Session& session, const Arguments& arguments) {
    const std::string other = DecodeMarks(arguments[0]);
    HWND window = session.RequireWindow();
    Expect(session, [&]() -> std::optional<std::string> {
        std::vector<TopWindow> order = TopWindows(0);
        auto at = [&](HWND w) {
            for (size_t i = 0; i < order.size(); ++i)
                if (order[i].Window == w) return int(i);
            return -1;
        };
        std::optional<TopWindow> below;
        for (const auto& top : order)
            if (top.Window != window && IsProgramWindow(top, other) &&
                (session.ProcessId == 0 || top.ProcessId == session.ProcessId)) {
                below = top;
                break;
            }
        if (!below) return "no window " + Quoted(other) + " besides the window itself";
        if (at(window) < at(below->Window)) return std::nullopt;
        return "expected the window above " + Quoted(below->Title) + " (class " + below->ClassName + "), seen it below";
    });
}

// A press and release of the left button at a point of the screen, as real
// input: the system activates the window under it, as for the user's click.
void ClickAt(Session& session, const Arguments& arguments) {
    int x = ParseNumber(arguments[0], "an x"), y = ParseNumber(arguments[1], "a y");
    if (!SetCursorPos(x, y)) throw Failure("cannot move the mouse pointer to " + arguments[0] + "," + arguments[1]);
    INPUT input[2] = {};
    input[0].type = input[1].type = INPUT_MOUSE;
    input[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    input[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    if (SendInput(2, input, sizeof(INPUT)) != 2) throw Failure("cannot click at " + arguments[0] + "," + arguments[1]);
    std::printf("clicked at %d,%d\n", x, y);
}

void List(Session& session, const Arguments&) {
    HWND window = session.RequireWindow();
    RECT client;
    GetClientRect(window, &client);
    std::printf("window %s, class %s, client %ldx%ld\n", Quoted(WindowTextOf(window)).c_str(),
                ClassNameOf(window).c_str(), client.right, client.bottom);
    for (const auto& child : ChildrenOf(window)) std::printf("  %s\n", Describe(child).c_str());
}

// Message boxes are listed here too, although IsProgramWindow passes over them. After any-process
// the list spans every process, and the id at the start of each line tells them apart.
void Windows(Session& session, const Arguments&) {
    for (const auto& top : TopWindows(session.ProcessId))
        if (top.Visible)
            std::printf("process %lu: %s %s\n", top.ProcessId, top.ClassName.c_str(), Quoted(top.Title).c_str());
}

void Screenshot(Session& session, const Arguments& arguments) {
    RECT area;
    if (arguments.size() > 1 && arguments[1] == "screen")
        area = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    else if (arguments.size() > 1) throw UsageError("screenshot takes \"screen\" or nothing after the file name");
    else {
        HWND window = session.RequireWindow();
        // Whatever the window still has to paint is painted first (the
        // program is sent the paint messages and the call waits for them):
        // a window shown a moment ago may not have drawn itself yet.
        RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        GetWindowRect(window, &area);
    }
    SaveScreenArea(area, arguments[0]);
    std::printf("picture saved: %s\n", arguments[0].c_str());
}

constexpr CommandSpec kCommands[] = {
    {"wait-window", "TITLE-PART|CLASS|=TITLE|@X,Y [TIMEOUT_MS]", 1, 2, WaitWindow},
    {"expect-no-window", "TITLE-PART|CLASS|=TITLE", 1, 1, ExpectNoWindow},
    {"expect-title", "TEXT|~FRAGMENT", 1, 1, ExpectTitle},
    {"any-process", "", 0, 0, AnyProcess},
    {"expect-client-size", "WIDTH HEIGHT", 2, 2, ExpectClientSize},
    {"expect-window",
     "[fixed-size|resizable|minimize-box|no-minimize-box|maximize-box|no-maximize-box|system-menu|centered|"
     "borderless|no-taskbar|owned|covers-screen|foreground]...",
     1, -1, ExpectWindow},
    {"expect-above", "TITLE-PART|CLASS|=TITLE|@X,Y", 1, 1, ExpectAbove},
    {"click-at", "X Y   (a real click of the left button at a point of the screen)", 2, 2, ClickAt},
    {"list", "", 0, 0, List},
    {"windows", "", 0, 0, Windows},
    {"screenshot", "FILE.bmp [screen]", 1, 2, Screenshot},
};

}  // namespace

// The span points into a constant array with static lifetime, so it stays valid for the whole run.
std::span<const CommandSpec> WindowCommands() { return kCommands; }

}  // namespace driver
