// expect-control, expect-absent, expect-text, expect-rect, expect-tab-order,
// wait-control, wait-text, wait-shown, wait-answering, click, hover: the
// controls of the current window.
#include <algorithm>
#include <cstdio>

#include "tests/driver/commands.h"
#include "tests/driver/failure.h"
#include "tests/driver/selector.h"
#include "tests/driver/text.h"

namespace driver {

namespace {

using Problem = std::optional<std::string>;

Found Lookup(const Session& session, const Selector& selector) {
    return FindControl(ChildrenOf(session.RequireWindow()), selector);
}

Problem StateProblem(const ControlFacts& control, const std::string& state) {
    bool holds;
    if (state == "visible") holds = control.Visible;
    else if (state == "hidden") holds = !control.Visible;
    else if (state == "enabled") holds = control.Enabled;
    else if (state == "disabled") holds = !control.Enabled;
    else if (state == "default") holds = control.Default;
    else if (state == "not-default") holds = !control.Default;
    else if (state == "checked") holds = control.Checked;
    else if (state == "unchecked") holds = !control.Checked;
    // The system's progress bar control, which screen readers read.
    else if (state == "progress-bar") holds = EqualsIgnoringCase(control.ClassName, "msctls_progress32");
    else
        throw UsageError("unknown state " + Quoted(state) +
                         " (visible hidden enabled disabled default not-default checked unchecked progress-bar)");
    if (holds) return std::nullopt;
    return "expected " + state + ": " + Describe(control);
}

Problem ControlProblem(const Session& session, const Selector& selector, const std::vector<std::string>& states) {
    Found found = Lookup(session, selector);
    if (!found.Control) return found.Problem;
    for (const auto& state : states)
        if (auto problem = StateProblem(*found.Control, state)) return problem;
    return std::nullopt;
}

Problem TextProblem(const Session& session, const Selector& selector, const TextExpectation& expected) {
    Found found = Lookup(session, selector);
    if (!found.Control) return found.Problem;
    if (expected.Matches(found.Control->Text)) return std::nullopt;
    return "text of " + Quoted(selector.Word()) + ": expected " + expected.Describe() + ", seen " +
           Quoted(found.Control->Text);
}

// Waits for the states (or "visible" when none are given) up to the timeout.
void WaitControl(Session& session, const Arguments& arguments) {
    Selector selector(arguments[0]);
    std::vector<std::string> states(arguments.begin() + 1, arguments.end());
    int timeout = session.WaitMs;
    if (!states.empty() && IsNumber(states.back())) {
        timeout = ParseNumber(states.back(), "a timeout");
        states.pop_back();
    }
    if (states.empty()) states.push_back("visible");
    Problem problem;
    bool reached = PollUntil(timeout, [&] {
        if (!(problem = ControlProblem(session, selector, states))) return true;
        FailOnMessageBox(session, "the control " + Quoted(selector.Word()));
        return false;
    });
    if (!reached) throw Failure("waited " + std::to_string(timeout) + " ms in vain: " + *problem);
}

void WaitText(Session& session, const Arguments& arguments) {
    Selector selector(arguments[0]);
    TextExpectation expected(arguments[1]);
    int timeout = TimeoutArgument(session, arguments, 2);
    Problem problem;
    bool reached = PollUntil(timeout, [&] {
        if (!(problem = TextProblem(session, selector, expected))) return true;
        FailOnMessageBox(session, "the text of " + Quoted(selector.Word()));
        return false;
    });
    if (!reached) throw Failure("waited " + std::to_string(timeout) + " ms in vain: " + *problem);
}

constexpr DWORD kAnsweringPingMs = 50;

// How long the window takes to answer a message sent to it (WM_NULL, as
// Windows asks a window it suspects of hanging); nothing when it did not
// answer within `boundMs`.
std::optional<DWORD> AnswerTime(HWND window, DWORD boundMs) {
    DWORD start = GetTickCount();
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, boundMs, &result)) return std::nullopt;
    return GetTickCount() - start;
}

// Waits for the control to become visible, as wait-control does, while the
// program is busy: meanwhile the window is sent a message every 50 ms, and
// each must be answered within ANSWER_MS; at least COUNT answers must come
// before the control appears (so that they were answered during the work).
void WaitAnswering(Session& session, const Arguments& arguments) {
    Selector selector(arguments[0]);
    DWORD boundMs = DWORD(ParseNumber(arguments[1], "a time in milliseconds"));
    int wanted = ParseNumber(arguments[2], "a number of answers");
    int timeout = TimeoutArgument(session, arguments, 3);
    HWND window = session.RequireWindow();
    int answers = 0;
    DWORD slowest = 0;
    DWORD start = GetTickCount();
    for (;;) {
        if (!ControlProblem(session, selector, {"visible"})) break;
        FailOnMessageBox(session, "the control " + Quoted(selector.Word()));
        if (GetTickCount() - start >= DWORD(timeout))
            throw Failure("waited " + std::to_string(timeout) + " ms in vain for " + Quoted(selector.Word()));
        DWORD sent = GetTickCount() - start;
        std::optional<DWORD> took = AnswerTime(window, boundMs);
        if (!took)
            throw Failure("the window did not answer a message within " + std::to_string(boundMs) + " ms (sent " +
                          std::to_string(sent) + " ms into the wait, after " + std::to_string(answers) + " answers)");
        ++answers;
        slowest = std::max(slowest, *took);
        Sleep(kAnsweringPingMs);
    }
    std::printf("%d answers before %s appeared, the slowest in %lu ms\n", answers, Quoted(selector.Word()).c_str(),
                static_cast<unsigned long>(slowest));
    if (answers < wanted)
        throw Failure("only " + std::to_string(answers) + " answers came before " + Quoted(selector.Word()) +
                      " appeared; expected at least " + std::to_string(wanted));
}

// Finds the control once, shown or hidden, then watches only its own
// visibility: one cheap look per poll, for timing the program without
// slowing it down by reading all its controls again and again.
void WaitShown(Session& session, const Arguments& arguments) {
    Selector selector(arguments[0]);
    int timeout = TimeoutArgument(session, arguments, 1);
    Found found;
    Expect(session, [&]() -> Problem {
        found = Lookup(session, selector);
        if (!found.Control) return found.Problem;
        return std::nullopt;
    });
    HWND control = found.Control->Window;
    bool shown = PollUntil(timeout, [&] { return (GetWindowLongA(control, GWL_STYLE) & WS_VISIBLE) != 0; });
    if (!shown)
        throw Failure("waited " + std::to_string(timeout) + " ms in vain for " + Describe(*found.Control) +
                      " to be shown");
}

void ExpectControl(Session& session, const Arguments& arguments) {
    Selector selector(arguments[0]);
    std::vector<std::string> states(arguments.begin() + 1, arguments.end());
    Expect(session, [&] { return ControlProblem(session, selector, states); });
}

void ExpectAbsent(Session& session, const Arguments& arguments) {
    Selector selector(arguments[0]);
    Expect(session, [&]() -> Problem {
        for (const auto& child : ChildrenOf(session.RequireWindow()))
            if (selector.Matches(child))
                return "expected no control " + Quoted(selector.Word()) + ": " + Describe(child);
        return std::nullopt;
    });
}

void ExpectText(Session& session, const Arguments& arguments) {
    Selector selector(arguments[0]);
    TextExpectation expected(arguments[1]);
    Expect(session, [&] { return TextProblem(session, selector, expected); });
}

// Left, top, width and height; "*" accepts any value.
void ExpectRect(Session& session, const Arguments& arguments) {
    Selector selector(arguments[0]);
    const char* names[] = {"left", "top", "width", "height"};
    for (int i = 0; i < 4; ++i)
        if (arguments[size_t(i) + 1] != "*") ParseNumber(arguments[size_t(i) + 1], names[i]);
    Expect(session, [&]() -> Problem {
        Found found = Lookup(session, selector);
        if (!found.Control) return found.Problem;
        const RECT& b = found.Control->Bounds;
        const long seen[] = {b.left, b.top, b.right - b.left, b.bottom - b.top};
        for (int i = 0; i < 4; ++i) {
            const std::string& wanted = arguments[size_t(i) + 1];
            if (wanted != "*" && std::stol(wanted) != seen[i])
                return std::string(names[i]) + " of " + Quoted(selector.Word()) + ": expected " + wanted + ", seen " +
                       std::to_string(seen[i]) + " (" + Describe(*found.Control) + ")";
        }
        return std::nullopt;
    });
}

// The controls come in this order among the window's children (z-order, which
// is the order the Tab key follows); other controls may stand between them.
void ExpectTabOrder(Session& session, const Arguments& arguments) {
    Expect(session, [&]() -> Problem {
        auto children = ChildrenOf(session.RequireWindow());
        int previous = -1;
        std::string previousWord;
        for (const auto& word : arguments) {
            Found found = FindControl(children, Selector(word));
            if (!found.Control) return found.Problem;
            if (found.Control->Index <= previous)
                return "tab order: " + Quoted(word) + " (#" + std::to_string(found.Control->Index) + ") comes before " +
                       Quoted(previousWord) + " (#" + std::to_string(previous) + ")";
            previous = found.Control->Index;
            previousWord = word;
        }
        return std::nullopt;
    });
}

// A click as BM_CLICK does it, posted: the program may stay busy in the click
// for as long as it likes. A user cannot click what is hidden or disabled.
void Click(Session& session, const Arguments& arguments) {
    Selector selector(arguments[0]);
    ControlFacts button;
    Expect(session, [&]() -> Problem {
        Found found = Lookup(session, selector);
        if (!found.Control) return found.Problem;
        if (!EqualsIgnoringCase(found.Control->ClassName, "Button"))
            return "click works on buttons, not on " + Describe(*found.Control);
        if (auto problem = StateProblem(*found.Control, "visible")) return problem;
        if (auto problem = StateProblem(*found.Control, "enabled")) return problem;
        button = *found.Control;
        return std::nullopt;
    });
    if (!PostMessageA(button.Window, BM_CLICK, 0, 0)) throw Failure("cannot click " + Describe(button));
    std::printf("clicked %s\n", Describe(button).c_str());
}

// The edit a script names, visible and enabled.
ControlFacts EditToWrite(Session& session, const Selector& selector, const char* command) {
    ControlFacts edit;
    Expect(session, [&]() -> Problem {
        Found found = Lookup(session, selector);
        if (!found.Control) return found.Problem;
        if (!EqualsIgnoringCase(found.Control->ClassName, "Edit"))
            return std::string(command) + " works on edits, not on " + Describe(*found.Control);
        if (auto problem = StateProblem(*found.Control, "visible")) return problem;
        if (auto problem = StateProblem(*found.Control, "enabled")) return problem;
        edit = *found.Control;
        return std::nullopt;
    });
    return edit;
}

// Replaces an edit's text as the user would by typing it; the program hears
// of the change as of typing (EN_CHANGE). The edit's length limit applies to
// typing only, so a script keeps to it itself.
void SetText(Session& session, const Arguments& arguments) {
    Selector selector(arguments[0]);
    const std::string text = DecodeMarks(arguments[1]);
    ControlFacts edit = EditToWrite(session, selector, "set-text");
    DWORD_PTR result = 0;
    std::wstring wide = WideOfScript(text);
    if (!SendMessageTimeoutW(edit.Window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str()), SMTO_ABORTIFHUNG, 5000,
                             &result) ||
        !result)
        throw Failure("cannot set the text of " + Describe(edit));
    std::printf("text of %s set to %s\n", Describe(edit).c_str(), Quoted(text).c_str());
}

// Replaces an edit's text by pasting it from the clipboard, in UTF-16: the
// way characters outside the code page reach an edit of an ANSI window
// whole (typed ones and WM_SETTEXT pass through the code page).
void PasteText(Session& session, const Arguments& arguments) {
    Selector selector(arguments[0]);
    const std::string text = DecodeMarks(arguments[1]);
    ControlFacts edit = EditToWrite(session, selector, "paste-text");
    std::wstring wide = WideOfScript(text);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (wide.size() + 1) * sizeof(wchar_t));
    if (!memory) throw Failure("no memory for the clipboard");
    std::copy(wide.c_str(), wide.c_str() + wide.size() + 1, static_cast<wchar_t*>(GlobalLock(memory)));
    GlobalUnlock(memory);
    if (!OpenClipboard(nullptr)) {
        GlobalFree(memory);
        throw Failure("cannot open the clipboard");
    }
    EmptyClipboard();
    bool placed = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    CloseClipboard();
    if (!placed) {
        GlobalFree(memory);
        throw Failure("cannot put the text on the clipboard");
    }
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutA(edit.Window, EM_SETSEL, 0, -1, SMTO_ABORTIFHUNG, 5000, &result) ||
        !SendMessageTimeoutA(edit.Window, WM_PASTE, 0, 0, SMTO_ABORTIFHUNG, 5000, &result))
        throw Failure("cannot paste into " + Describe(edit));
    std::printf("pasted %s into %s\n", Quoted(text).c_str(), Describe(edit).c_str());
}

// The visible control a pointer command acts on.
ControlFacts VisibleControl(Session& session, const Selector& selector) {
    ControlFacts control;
    Expect(session, [&]() -> Problem {
        Found found = Lookup(session, selector);
        if (!found.Control) return found.Problem;
        if (auto problem = StateProblem(*found.Control, "visible")) return problem;
        control = *found.Control;
        return std::nullopt;
    });
    return control;
}

// Puts the mouse pointer in the middle of the control and tells the program
// the mouse moved, so that it looks again at what lies under the pointer.
void Hover(Session& session, const Arguments& arguments) {
    ControlFacts control = VisibleControl(session, Selector(arguments[0]));
    RECT screen;
    GetWindowRect(control.Window, &screen);
    POINT middle{(screen.left + screen.right) / 2, (screen.top + screen.bottom) / 2};
    if (!SetCursorPos(middle.x, middle.y)) throw Failure("cannot move the mouse pointer over " + Describe(control));
    PostMessageA(control.Window, WM_MOUSEMOVE, 0, MAKELPARAM(middle.x - screen.left, middle.y - screen.top));
    std::printf("pointer over %s\n", Describe(control).c_str());
}

void MovePointer(const ControlFacts& control, POINT to) {
    if (!SetCursorPos(to.x, to.y)) throw Failure("cannot move the mouse pointer over " + Describe(control));
}

// A real turn of the mouse wheel, the pointer over the control's centre:
// positive notches away from the user (up), negative towards (down).
void Wheel(Session& session, const Arguments& arguments) {
    ControlFacts control = VisibleControl(session, Selector(arguments[0]));
    int notches = ParseNumber(arguments[1], "a number of notches");
    RECT screen;
    GetWindowRect(control.Window, &screen);
    MovePointer(control, {(screen.left + screen.right) / 2, (screen.top + screen.bottom) / 2});
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = MOUSEEVENTF_WHEEL;
    input.mi.mouseData = DWORD(notches * WHEEL_DELTA);
    if (SendInput(1, &input, sizeof(INPUT)) != 1) throw Failure("cannot turn the mouse wheel");
    std::printf("wheel turned %d notches over %s\n", notches, Describe(control).c_str());
}

// A real click of the left button at a point of the control, in pixels from
// its top-left corner (a scroll bar's arrow).
void ClickIn(Session& session, const Arguments& arguments) {
    ControlFacts control = VisibleControl(session, Selector(arguments[0]));
    int x = ParseNumber(arguments[1], "an x"), y = ParseNumber(arguments[2], "a y");
    RECT screen;
    GetWindowRect(control.Window, &screen);
    MovePointer(control, {screen.left + x, screen.top + y});
    INPUT input[2] = {};
    input[0].type = input[1].type = INPUT_MOUSE;
    input[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    input[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    if (SendInput(2, input, sizeof(INPUT)) != 2) throw Failure("cannot click in " + Describe(control));
    std::printf("clicked at %d,%d in %s\n", x, y, Describe(control).c_str());
}

constexpr CommandSpec kCommands[] = {
    {"expect-control",
     "CONTROL [visible|hidden|enabled|disabled|default|not-default|checked|unchecked|progress-bar]...", 1, -1,
     ExpectControl},
    {"expect-absent", "CONTROL", 1, 1, ExpectAbsent},
    {"expect-text", "CONTROL TEXT|~FRAGMENT", 2, 2, ExpectText},
    {"expect-rect", "CONTROL LEFT TOP WIDTH HEIGHT   (\"*\" for any)", 5, 5, ExpectRect},
    {"expect-tab-order", "CONTROL CONTROL...", 2, -1, ExpectTabOrder},
    {"wait-control", "CONTROL [STATE...] [TIMEOUT_MS]", 1, -1, WaitControl},
    {"wait-text", "CONTROL TEXT|~FRAGMENT [TIMEOUT_MS]", 2, 3, WaitText},
    {"wait-shown", "CONTROL [TIMEOUT_MS]   (found once, then only its visibility is watched)", 1, 2, WaitShown},
    {"wait-answering", "CONTROL ANSWER_MS COUNT [TIMEOUT_MS]   (pings the window until CONTROL is visible)", 3, 4,
     WaitAnswering},
    {"click", "BUTTON", 1, 1, Click},
    {"hover", "CONTROL", 1, 1, Hover},
    {"wheel", "CONTROL NOTCHES   (a real turn of the wheel over it; negative: down)", 2, 2, Wheel},
    {"click-in", "CONTROL X Y   (a real click at pixels X,Y of the control)", 3, 3, ClickIn},
    {"set-text", "EDIT TEXT", 2, 2, SetText},
    {"paste-text", "EDIT TEXT", 2, 2, PasteText},
};

}  // namespace

std::span<const CommandSpec> ControlCommands() { return kCommands; }

}  // namespace driver
