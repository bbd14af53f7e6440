// press, type-keys, expect-focus: the keyboard as a user has it. Keys go through
// the system's input queue (SendInput) to whatever window has the keyboard,
// exactly as typed keys do; the focus is read back from the program's thread
// (GetGUIThreadInfo), so a script sees where the next key would go.
#include <cctype>
#include <cstdio>
#include <vector>

#include "tests/driver/commands.h"
#include "tests/driver/failure.h"
#include "tests/driver/selector.h"
#include "tests/driver/text.h"

namespace driver {

namespace {

struct NamedKey {
    const char* Name;
    WORD Key;
};

constexpr NamedKey kNamedKeys[] = {
    {"enter", VK_RETURN},   {"escape", VK_ESCAPE}, {"tab", VK_TAB},     {"space", VK_SPACE}, {"up", VK_UP},
    {"down", VK_DOWN},      {"left", VK_LEFT},     {"right", VK_RIGHT}, {"home", VK_HOME},   {"end", VK_END},
    {"backspace", VK_BACK}, {"delete", VK_DELETE}, {"f4", VK_F4},
};

INPUT KeyInput(WORD key, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.wScan = WORD(MapVirtualKeyA(key, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return input;
}

// One chord: modifiers held ("alt+", "shift+", "ctrl+") around one key, a
// named one or a letter or digit ("alt+a").
std::vector<INPUT> ChordInputs(const std::string& chord) {
    std::vector<WORD> modifiers;
    std::string rest = chord;
    for (;;) {
        size_t plus = rest.find('+');
        if (plus == std::string::npos || plus + 1 == rest.size()) break;
        std::string modifier = rest.substr(0, plus);
        if (modifier == "alt") modifiers.push_back(VK_MENU);
        else if (modifier == "shift") modifiers.push_back(VK_SHIFT);
        else if (modifier == "ctrl") modifiers.push_back(VK_CONTROL);
        else throw UsageError("unknown modifier " + Quoted(modifier) + " in " + Quoted(chord) + " (alt shift ctrl)");
        rest = rest.substr(plus + 1);
    }
    WORD key = 0;
    for (const auto& named : kNamedKeys)
        if (rest == named.Name) key = named.Key;
    if (!key && rest.size() == 1 && std::isalnum(static_cast<unsigned char>(rest[0])))
        key = WORD(std::toupper(static_cast<unsigned char>(rest[0])));
    if (!key)
        throw UsageError("unknown key " + Quoted(rest) +
                         " (a letter, a digit, enter escape tab space up down left right home end backspace "
                         "delete f4)");
    std::vector<INPUT> inputs;
    for (WORD modifier : modifiers) inputs.push_back(KeyInput(modifier, false));
    inputs.push_back(KeyInput(key, false));
    inputs.push_back(KeyInput(key, true));
    for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it) inputs.push_back(KeyInput(*it, true));
    return inputs;
}

// The keys of one character of the keyboard layout, with Shift where it
// needs it.
std::vector<INPUT> CharacterInputs(char c) {
    SHORT scan = VkKeyScanA(c);
    if (scan == -1) throw UsageError(std::string("no key types ") + Quoted(std::string(1, c)));
    WORD key = WORD(LOBYTE(scan));
    bool shift = (HIBYTE(scan) & 1) != 0;
    std::vector<INPUT> inputs;
    if (shift) inputs.push_back(KeyInput(VK_SHIFT, false));
    inputs.push_back(KeyInput(key, false));
    inputs.push_back(KeyInput(key, true));
    if (shift) inputs.push_back(KeyInput(VK_SHIFT, true));
    return inputs;
}

void Send(std::vector<INPUT>& inputs, const std::string& what) {
    UINT sent = SendInput(UINT(inputs.size()), inputs.data(), sizeof(INPUT));
    if (sent != inputs.size())
        throw Failure("the system took " + std::to_string(sent) + " of the " + std::to_string(inputs.size()) +
                      " key events of " + Quoted(what) + " (error " + std::to_string(GetLastError()) + ")");
}

// Keys go to the foreground window, as a user's do; the program's window is
// brought there first when no window of it is (no window manager under Xvfb
// does it for us).
void BringProgramForward(const Session& session) {
    HWND foreground = GetForegroundWindow();
    DWORD process = 0;
    if (foreground) GetWindowThreadProcessId(foreground, &process);
    if (foreground && (process == session.ProcessId || !session.ProcessId)) return;
    SetForegroundWindow(session.RequireWindow());
}

// Waits until the program's thread has taken the keys from its queue: a
// message sent to its window is answered only by a thread that looks at its
// queue again. Keys that closed the window (Escape or Enter on an end page)
// were taken too: the window is gone, or the message finds it gone.
void LetProgramTakeKeys(const Session& session) {
    if (!session.Window || !IsWindow(session.Window)) return;
    DWORD_PTR result = 0;
    SendMessageTimeoutA(session.Window, WM_NULL, 0, 0, SMTO_NORMAL, DWORD(session.SettleMs), &result);
}

void Press(Session& session, const Arguments& arguments) {
    BringProgramForward(session);
    for (const auto& chord : arguments) {
        std::vector<INPUT> inputs = ChordInputs(chord);
        Send(inputs, chord);
        LetProgramTakeKeys(session);
    }
    std::printf("pressed %s\n", Joined(arguments).c_str());
}

void Type(Session& session, const Arguments& arguments) {
    BringProgramForward(session);
    std::string text = DecodeMarks(Joined(arguments));
    std::vector<INPUT> inputs;
    for (char c : text) {
        std::vector<INPUT> one = CharacterInputs(c);
        inputs.insert(inputs.end(), one.begin(), one.end());
    }
    Send(inputs, text);
    LetProgramTakeKeys(session);
    std::printf("typed %s\n", Quoted(text).c_str());
}

HWND FocusOfProgram(HWND window) {
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info)) return nullptr;
    return info.hwndFocus;
}

std::string DescribeWindow(HWND window, const std::vector<ControlFacts>& children) {
    if (!window) return "no window";
    for (const auto& child : children)
        if (child.Window == window) return Describe(child);
    return "a window of class " + ClassNameOf(window) + " " + Quoted(WindowTextOf(window));
}

// The control of the current window that has the keyboard focus; "none"
// when no window of the program's thread has it.
void ExpectFocus(Session& session, const Arguments& arguments) {
    HWND window = session.RequireWindow();
    bool none = arguments[0] == "none";
    Selector selector(arguments[0]);
    Expect(session, [&]() -> std::optional<std::string> {
        HWND focus = FocusOfProgram(window);
        std::vector<ControlFacts> children = ChildrenOf(window);
        if (none) {
            if (!focus) return std::nullopt;
            return "expected no focus, seen it on " + DescribeWindow(focus, children);
        }
        Found found = FindControl(children, selector);
        if (!found.Control) return found.Problem;
        // A control's own child (the edit of a combo box) counts as the control.
        if (focus && (focus == found.Control->Window || IsChild(found.Control->Window, focus))) return std::nullopt;
        return "expected the focus on " + Describe(*found.Control) + ", seen it on " + DescribeWindow(focus, children);
    });
    std::printf("focus on %s\n", Quoted(arguments[0]).c_str());
}

constexpr CommandSpec kCommands[] = {
    {"press", "CHORD...   (keys typed in turn: enter, tab, shift+tab, alt+a, ...)", 1, -1, Press},
    {"type-keys", "TEXT   (each character typed as its keys, where the focus is)", 1, -1, Type},
    {"expect-focus", "CONTROL|none   (the control of the window that has the keyboard)", 1, 1, ExpectFocus},
};

}  // namespace

std::span<const CommandSpec> KeyboardCommands() { return kCommands; }

}  // namespace driver
