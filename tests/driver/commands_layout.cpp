// expect-dpi, expect-scaled-client-size, expect-place, expect-inside,
// expect-text-fits, window-of-box: the current window laid out at its dpi. Places are
// given as designed, in units of 96 dpi, and expected at the window's dpi
// within 2 pixels.
#include <cstdio>
#include <cstdlib>

#include "tests/driver/commands.h"
#include "tests/driver/control_facts.h"
#include "tests/driver/failure.h"
#include "tests/driver/measure_hook/text_measure.h"
#include "tests/driver/remote_buffer.h"
#include "tests/driver/selector.h"
#include "tests/driver/text.h"

namespace driver {

namespace {

using Problem = std::optional<std::string>;
// Rounding can differ by a pixel or so: 75 units at 120 dpi are 93.75 pixels, which Scaled makes
// 94, so 92 to 96 pass.
constexpr int kSlack = 2;

// GetDpiForWindow came with Windows 10; before, the screen has one dpi.
int DpiOf(HWND window) {
    using DpiForWindow = UINT(WINAPI*)(HWND);
    // Looked up by name and only once, since a direct import would keep the driver from starting
    // on a Windows without the function.
    static const auto dpiForWindow = reinterpret_cast<DpiForWindow>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), "GetDpiForWindow")));
    // A dpi of 0 means the window is not valid; the screen's dpi then stands in.
    if (dpiForWindow)
        if (UINT dpi = dpiForWindow(window)) return int(dpi);
    HDC screen = GetDC(nullptr);
    int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi;
}

// MulDiv rounds to the nearest pixel and cannot overflow in between: 16 units give 20 pixels at
// 120 dpi and 24 at 144.
int Scaled(int units, int dpi) { return MulDiv(units, dpi, 96); }

bool Near(long seen, int wanted) { return std::labs(seen - wanted) <= kSlack; }

// The dpi is read once, outside Expect, so a wrong value fails at once and gets no settle time.
void ExpectDpi(Session& session, const Arguments& arguments) {
    int wanted = ParseNumber(arguments[0], "a dpi");
    int seen = DpiOf(session.RequireWindow());
    if (seen != wanted)
        throw Failure("window dpi: expected " + std::to_string(wanted) + ", seen " + std::to_string(seen));
    std::printf("window dpi %d\n", seen);
}

// The numbers and the window are taken once, but the dpi and the client area are read anew at each
// look, so a resize still under way can settle.
void ExpectScaledClientSize(Session& session, const Arguments& arguments) {
    int width = ParseNumber(arguments[0], "a width"), height = ParseNumber(arguments[1], "a height");
    HWND window = session.RequireWindow();
    Expect(session, [&]() -> Problem {
        int dpi = DpiOf(window);
        RECT client{};
        GetClientRect(window, &client);
        // A client rectangle starts at 0,0, so its right and bottom are the width and height.
        if (Near(client.right, Scaled(width, dpi)) && Near(client.bottom, Scaled(height, dpi))) return std::nullopt;
        return "client area at " + std::to_string(dpi) + " dpi: expected " + std::to_string(Scaled(width, dpi)) + "x" +
               std::to_string(Scaled(height, dpi)) + ", seen " + std::to_string(client.right) + "x" +
               std::to_string(client.bottom);
    });
}

void ExpectPlace(Session& session, const Arguments& arguments) {
    Selector selector(arguments[0]);
    int designed[4];
    bool any[4];
    const char* names[] = {"left", "top", "width", "height"};
    for (int i = 0; i < 4; ++i) {
        // Places start at arguments[1], after the control. The 0 stored for a "*" is never
        // compared, because any[i] skips that side.
        any[i] = arguments[size_t(i) + 1] == "*";
        designed[i] = any[i] ? 0 : ParseNumber(arguments[size_t(i) + 1], names[i]);
    }
    Expect(session, [&]() -> Problem {
        HWND window = session.RequireWindow();
        Found found = FindControl(ChildrenOf(window), selector);
        if (!found.Control) return found.Problem;
        int dpi = DpiOf(window);
        const RECT& b = found.Control->Bounds;
        // Same order as names and designed, since one index runs through all of them. Position and
        // size are each scaled from their own designed number, so rounding in one does not carry
        // into another: a width of 150 at 144 dpi is wanted as 225, and 223 to 227 pass.
        const long seen[] = {b.left, b.top, b.right - b.left, b.bottom - b.top};
        for (int i = 0; i < 4; ++i)
            if (!any[i] && !Near(seen[i], Scaled(designed[i], dpi)))
                return std::string(names[i]) + " of " + Quoted(selector.Word()) + " at " + std::to_string(dpi) +
                       " dpi: expected " + std::to_string(Scaled(designed[i], dpi)) + " (" +
                       std::to_string(designed[i]) + " at 96 dpi), seen " + std::to_string(seen[i]) + " (" +
                       Describe(*found.Control) + ")";
        return std::nullopt;
    });
}

// Every visible control lies within its window's client area.
void ExpectInside(Session& session, const Arguments&) {
    Expect(session, [&]() -> Problem {
        HWND window = session.RequireWindow();
        RECT client{};
        GetClientRect(window, &client);
        for (const ControlFacts& child : ChildrenOf(window)) {
            if (!child.Visible) continue;
            const RECT& b = child.Bounds;
            // No slack here. Right and bottom are the first pixels past the control, so in a
            // client area 400 wide a right edge of 400 is inside and 401 is not.
            if (b.left < 0 || b.top < 0 || b.right > client.right || b.bottom > client.bottom)
                return "outside the client area of " + std::to_string(client.right) + "x" +
                       std::to_string(client.bottom) + ": " + Describe(child);
        }
        // Reached also when the window has no visible control at all.
        return std::nullopt;
    });
}

// No other visible control lies over any part of the named ones (visible
// themselves): nothing covers the buttons a page is left by.
void ExpectUncovered(Session& session, const Arguments& arguments) {
    Expect(session, [&]() -> Problem {
        HWND window = session.RequireWindow();
        // One list serves all the named controls, so they are compared as they stood at the same
        // look.
        std::vector<ControlFacts> children = ChildrenOf(window);
        for (const std::string& word : arguments) {
            Found found = FindControl(children, Selector(word));
            if (!found.Control) return found.Problem;
            if (!found.Control->Visible) return Quoted(word) + " is hidden: " + Describe(*found.Control);
            for (const ControlFacts& other : children) {
                // The handle tells the named control from the others; without this test it would
                // cover itself.
                if (!other.Visible || other.Window == found.Control->Window) continue;
                RECT overlap{};
                // The rectangles decide, not the stacking order. Controls that only touch do not
                // overlap: one from 10 to 90 and the next from 90 to 170 give an empty
                // intersection, for which IntersectRect returns 0.
                if (IntersectRect(&overlap, &other.Bounds, &found.Control->Bounds))
                    return Quoted(word) + " is covered by " + Describe(other);
            }
        }
        return std::nullopt;
    });
}

// The measuring hook in the program's thread that owns `window`, while the
// object lives.
class MeasureHook {
public:
    explicit MeasureHook(HWND window) {
        char path[MAX_PATH] = {};
        DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
        std::string folder(path, length);
        // Keeps the backslash, so the library's name can be appended directly: the hook library is
        // expected in the driver's own folder.
        folder.erase(folder.find_last_of('\\') + 1);
        module_ = LoadLibraryA((folder + kMeasureHookDll).c_str());
        if (!module_) throw Failure("cannot load " + folder + kMeasureHookDll);
        auto proc = reinterpret_cast<HOOKPROC>(reinterpret_cast<void*>(GetProcAddress(module_, kMeasureHookProc)));
        // The procedure must live in a library, because Windows loads it into the other process to
        // run it there. This kind of hook sees messages that are sent, not posted ones, and here
        // only those for the thread that owns the window.
        hook_ = proc ? SetWindowsHookExA(WH_CALLWNDPROC, proc, module_, GetWindowThreadProcessId(window, nullptr))
                     : nullptr;
        if (!hook_)
            throw Failure("cannot hook the program's thread to measure its texts: " +
                          std::string(proc ? "SetWindowsHookEx failed" : "the hook library exports no ") +
                          (proc ? "" : kMeasureHookProc));
    }
    ~MeasureHook() {
        // The hook goes first: its procedure lies in the library that is freed next.
        if (hook_) UnhookWindowsHookEx(hook_);
        FreeLibrary(module_);
    }
    // A copy would unhook and free the same handles a second time.
    MeasureHook(const MeasureHook&) = delete;
    MeasureHook& operator=(const MeasureHook&) = delete;

    // Puts a TextMeasure into the program's memory, sends the control a message carrying its
    // address, and reads the structure back. The outcome of the send is not looked at here;
    // FitProblem goes by the Done field instead.
    TextMeasure Measure(HWND control) {
        // Registering the same string yields the same message number in every process, so both
        // sides can agree on it without a fixed value.
        static const UINT message = RegisterWindowMessageA(kMeasureMessage);
        RemoteBuffer buffer(control, sizeof(TextMeasure));
        TextMeasure measure;
        buffer.Put(&measure, sizeof measure);
        DWORD_PTR result = 0;
        // Waits at most 5 seconds, and less if the program is found hung, so a stuck program
        // cannot stop the script.
        SendMessageTimeoutA(control, message, 0, buffer.Address(), SMTO_ABORTIFHUNG, 5000, &result);
        buffer.Get(&measure, sizeof measure);
        return measure;
    }

private:
    HMODULE module_ = nullptr;
    HHOOK hook_ = nullptr;
};

bool IsCheckBox(HWND control) {
    // The type is a number in the low bits of the style, not a set of flags, so it is masked out
    // and compared whole.
    LONG type = GetWindowLongA(control, GWL_STYLE) & BS_TYPEMASK;
    return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX;
}

// Returns the first reason the text does not fit, or nothing if it does. Done is tested first
// because the sizes mean nothing without a measurement.
Problem FitProblem(const ControlFacts& control, const TextMeasure& m, int dpi) {
    if (!m.Done) return "the program did not measure " + Describe(control);
    if (!m.OwnFont) return "no font of its own: " + Describe(control);
    // A check box draws its box and a gap before the text.
    long room = m.ClientWidth - (IsCheckBox(control.Window) ? Scaled(13 + 3, dpi) : 0);
    // The fit is exact: a check box 120 pixels wide at 144 dpi leaves 120 - 24 = 96, so a text of
    // 96 fits and one of 97 does not.
    if (m.TextWidth > room)
        return "text " + std::to_string(m.TextWidth) + " pixels wide in a room of " + std::to_string(room) + ": " +
               Describe(control);
    if (m.TextHeight > m.ClientHeight)
        return "text " + std::to_string(m.TextHeight) + " pixels high in a control of " +
               std::to_string(m.ClientHeight) + ": " + Describe(control);
    return std::nullopt;
}

// Every visible label, button and check box with a text (or those named)
// draws it within its client area, measured in the program with the
// control's own font.
void ExpectTextFits(Session& session, const Arguments& arguments) {
    HWND window = session.RequireWindow();
    // Set once for all the looks and taken out when the function is left, also by a failure thrown
    // from Expect.
    MeasureHook hook(window);
    int dpi = DpiOf(window), measured = 0;
    Expect(session, [&]() -> Problem {
        // Each look counts afresh, otherwise the number printed below would add up the texts of
        // repeated looks.
        measured = 0;
        for (const ControlFacts& child : ChildrenOf(window)) {
            bool named = arguments.empty();
            // Without arguments every control counts as named; with them, matching one of the
            // words is enough.
            for (const auto& word : arguments) named = named || Selector(word).Matches(child);
            bool kind = EqualsIgnoringCase(child.ClassName, "Static") || EqualsIgnoringCase(child.ClassName, "Button");
            // A named control that is hidden, has no text or is of another class is passed over
            // too, and the printed count leaves it out.
            if (!named || !kind || !child.Visible || child.Text.empty()) continue;
            ++measured;
            if (auto problem = FitProblem(child, hook.Measure(child.Window), dpi)) return problem;
        }
        return std::nullopt;
    });
    std::printf("%d texts fit their controls at %d dpi\n", measured, dpi);
}

// The window that owns the current message box becomes the current window:
// a window the program shows only behind its boxes (the uninstaller's).
void WindowOfBox(Session& session, const Arguments&) {
    HWND owner = GetWindow(session.RequireBox(), GW_OWNER);
    if (!owner || !IsWindowVisible(owner))
        throw Failure("the message box has no visible window of the program as owner");
    // Only the window changes; the session's process stays as it was.
    session.Window = owner;
    std::printf("window %s, class %s\n", Quoted(WindowTextOf(owner)).c_str(), ClassNameOf(owner).c_str());
}

// The two numbers are the fewest and the most arguments, -1 meaning no upper limit. The functions
// index their arguments without checking, so the lower number must cover the highest index they
// read unconditionally: expect-place reads up to arguments[4] and so needs 5.
constexpr CommandSpec kCommands[] = {
    {"window-of-box", "  (the window that owns the current message box)", 0, 0, WindowOfBox},
    {"expect-dpi", "DPI   (the current window's)", 1, 1, ExpectDpi},
    {"expect-scaled-client-size", "WIDTH HEIGHT   (at 96 dpi, scaled to the window's dpi, within 2 pixels)", 2, 2,
     ExpectScaledClientSize},
    {"expect-place",
     "CONTROL LEFT TOP WIDTH HEIGHT   (at 96 dpi, scaled to the window's dpi, within 2 pixels; \"*\" for any)", 5, 5,
     ExpectPlace},
    {"expect-inside", "  (every visible control within the window's client area)", 0, 0, ExpectInside},
    {"expect-uncovered", "CONTROL...   (no other visible control over any of them)", 1, -1, ExpectUncovered},
    {"expect-text-fits", "[CONTROL...]   (texts measured in the program with the control's own font)", 0, -1,
     ExpectTextFits},
};

}  // namespace

// The span points into an array that lives as long as the program, so callers may keep it.
std::span<const CommandSpec> LayoutCommands() { return kCommands; }

}  // namespace driver
