#include "tests/driver/control_facts.h"

#include <cstdio>

#include "tests/driver/text.h"

namespace driver {

namespace {

// Edit controls keep their text to themselves: only WM_GETTEXT reads it. A
// busy program does not answer; its text then reads as the system's copy.
bool AsksForText(const std::string& className) {
    return EqualsIgnoringCase(className, "Edit") || className.starts_with("RichEdit") ||
           className.starts_with("RICHEDIT");
}

std::string SystemTextOf(HWND window) {
    int length = GetWindowTextLengthA(window);
    std::string text(size_t(length) + 1, '\0');
    text.resize(size_t(GetWindowTextA(window, text.data(), length + 1)));
    return text;
}

std::string AskedTextOf(HWND window) {
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutA(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 500, &length))
        return SystemTextOf(window);
    std::string text(size_t(length) + 1, '\0');
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutA(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                             SMTO_ABORTIFHUNG, 500, &copied))
        return SystemTextOf(window);
    text.resize(copied);
    return text;
}

RECT BoundsInParent(HWND control) {
    RECT bounds;
    GetWindowRect(control, &bounds);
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
    return AsksForText(ClassNameOf(window)) ? AskedTextOf(window) : SystemTextOf(window);
}

ControlFacts FactsOf(HWND control, int index) {
    ControlFacts facts;
    facts.Window = control;
    facts.Index = index;
    facts.ClassName = ClassNameOf(control);
    facts.Text = WindowTextOf(control);
    facts.Bounds = BoundsInParent(control);
    LONG style = GetWindowLongA(control, GWL_STYLE);
    facts.Visible = (style & WS_VISIBLE) != 0;
    facts.Enabled = (style & WS_DISABLED) == 0;
    facts.TabStop = (style & WS_TABSTOP) != 0;
    if (EqualsIgnoringCase(facts.ClassName, "Button")) {
        LONG type = style & BS_TYPEMASK;
        facts.Default = type == BS_DEFPUSHBUTTON;
        bool checkable = type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_RADIOBUTTON ||
                         type == BS_AUTORADIOBUTTON || type == BS_3STATE || type == BS_AUTO3STATE;
        DWORD_PTR state = 0;
        if (checkable && SendMessageTimeoutA(control, BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, 500, &state))
            facts.Checked = state == BST_CHECKED;
    }
    return facts;
}

std::vector<ControlFacts> ChildrenOf(HWND parent) {
    std::vector<ControlFacts> children;
    int index = 0;
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        children.push_back(FactsOf(child, index++));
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
