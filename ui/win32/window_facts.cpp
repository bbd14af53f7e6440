#include "ui/win32/window_facts.h"

#include <cstring>

namespace ui::win32 {

WindowFacts FactsOf(HWND window) {
    WindowFacts facts;
    char name[256] = {};
    GetClassNameA(window, name, sizeof(name));
    facts.ClassName = name;
    int length = GetWindowTextLengthA(window);
    std::string text(size_t(length) + 1, '\0');
    text.resize(size_t(GetWindowTextA(window, text.data(), length + 1)));
    facts.Text = std::move(text);

    RECT outer;
    GetWindowRect(window, &outer);
    if (HWND parent = GetParent(window); parent && (GetWindowLongA(window, GWL_STYLE) & WS_CHILD))
        MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&outer), 2);
    facts.Bounds = {outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top};
    RECT client;
    GetClientRect(window, &client);
    facts.ClientSize = {client.right, client.bottom};

    LONG style = GetWindowLongA(window, GWL_STYLE);
    facts.Visible = (style & WS_VISIBLE) != 0;
    facts.Enabled = IsWindowEnabled(window) != FALSE;
    facts.TabStop = (style & WS_TABSTOP) != 0;
    if (std::strcmp(name, "Button") == 0) {
        LONG type = style & BS_TYPEMASK;
        facts.Default = type == BS_DEFPUSHBUTTON;
        facts.Checked =
            (type == BS_AUTOCHECKBOX || type == BS_CHECKBOX) && SendMessageA(window, BM_GETCHECK, 0, 0) == BST_CHECKED;
    }
    return facts;
}

std::vector<WindowFacts> ChildFactsOf(HWND window) {
    std::vector<WindowFacts> facts;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        facts.push_back(FactsOf(child));
    return facts;
}

}  // namespace ui::win32
