/*
 * Turns window handles into plain facts about controls, and those facts into lines of text.
 * ChildrenOf walks the siblings and hands one shared flag through FactsOf down to TextOf; the
 * first message that times out clears it, and the rest of that walk sends the program no more
 * messages. Edit texts and check marks are asked for by message, the rest is read from the system.
 */
#include "tests/driver/control_facts.h"

#include <cstdio>
#include <optional>

#include "tests/driver/text.h"

namespace driver {

namespace {

// Edit controls keep their text to themselves: only WM_GETTEXT reads it. A
// busy program does not answer in time; the text then reads as the system's
// copy, and the other controls of the same listing are not asked.
constexpr UINT kAnswerMs = 100;

// Rich edit class names carry a version suffix, such as RICHEDIT50W, so they are matched by
// prefix; that test heeds case, hence the two spellings.
bool AsksForText(const std::string& className) {
    return EqualsIgnoringCase(className, "Edit") || className.starts_with("RichEdit") ||
           className.starts_with("RICHEDIT");
}

std::string SystemTextOf(HWND window) {
    int length = GetWindowTextLengthA(window);
    // The extra byte holds the terminating null. Resizing to the returned count drops it again,
    // and leaves an empty string when the call fails.
    std::string text(size_t(length) + 1, '\0');
    text.resize(size_t(GetWindowTextA(window, text.data(), length + 1)));
    return text;
}

// No value means the program did not answer in time, which is not the same as an empty text.
std::optional<std::string> AskedTextOf(HWND window) {
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutA(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kAnswerMs, &length)) return std::nullopt;
    std::string text(size_t(length) + 1, '\0');
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutA(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG,
                             kAnswerMs, &copied))
        return std::nullopt;
    text.resize(copied);
    return text;
}

std::string TextOf(HWND window, bool& programAnswers) {
    if (!programAnswers || !AsksForText(ClassNameOf(window))) return SystemTextOf(window);
    auto asked = AskedTextOf(window);
    programAnswers = asked.has_value();
    return asked.value_or(SystemTextOf(window));
}

RECT BoundsInParent(HWND control) {
    RECT bounds;
    GetWindowRect(control, &bounds);
    // Both corners are mapped as points from the screen to the parent's client area: with that
    // area's origin at 100,200, a corner at 149,326 becomes 49,126.
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&bounds), 2);
    return bounds;
}

}  // namespace

std::string ClassNameOf(HWND window) {
    char name[256] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

std::string WindowTextOf(HWND window) {
    bool programAnswers = true;
    return TextOf(window, programAnswers);
}

ControlFacts FactsOf(HWND control, int index, bool& programAnswers) {
    ControlFacts facts;
    facts.Window = control;
    facts.Index = index;
    facts.ClassName = ClassNameOf(control);
    facts.Text = TextOf(control, programAnswers);
    facts.Bounds = BoundsInParent(control);
    LONG style = GetWindowLongA(control, GWL_STYLE);
    facts.Visible = (style & WS_VISIBLE) != 0;
    facts.Enabled = (style & WS_DISABLED) == 0;
    facts.TabStop = (style & WS_TABSTOP) != 0;
    if (EqualsIgnoringCase(facts.ClassName, "Button")) {
        // The type is a number in the low bits, not a set of flags: BS_AUTOCHECKBOX is 3 and would
        // pass a bit test for BS_DEFPUSHBUTTON, which is 1.
        LONG type = style & BS_TYPEMASK;
        facts.Default = type == BS_DEFPUSHBUTTON;
        bool checkable = type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_RADIOBUTTON ||
                         type == BS_AUTORADIOBUTTON || type == BS_3STATE || type == BS_AUTO3STATE;
        if (checkable && programAnswers) {
            DWORD_PTR state = 0;
            programAnswers = SendMessageTimeoutA(control, BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, kAnswerMs, &state) != 0;
            // An indeterminate box, or one whose program gave no answer, reads as not checked.
            facts.Checked = programAnswers && state == BST_CHECKED;
        }
    }
    return facts;
}

std::vector<ControlFacts> ChildrenOf(HWND parent) {
    std::vector<ControlFacts> children;
    int index = 0;
    bool programAnswers = true;
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        children.push_back(FactsOf(child, index++, programAnswers));
    return children;
}

std::string Describe(const ControlFacts& control) {
    const RECT& b = control.Bounds;
    char place[96];
    std::snprintf(place, sizeof place, " at %ld,%ld %ldx%ld", b.left, b.top, b.right - b.left, b.bottom - b.top);
    std::string line = "#";
    line += std::to_string(control.Index);
    line += ' ';
    line += control.ClassName;
    line += ' ';
    line += Quoted(control.Text);
    line += place;
    line += control.Visible ? " visible" : " hidden";
    line += control.Enabled ? " enabled" : " disabled";
    if (control.Default) line += " default";
    if (control.Checked) line += " checked";
    if (control.TabStop) line += " tab";
    return line;
}

}  // namespace driver
