// A hook the driver places in the program under test to measure a control's
// text there, with the control's own font: a font handle means nothing in
// another process. The driver sends the control the registered message
// kMeasureMessage with the address of a TextMeasure in the program's memory
// (a RemoteBuffer); this hook, called in the program's thread before the
// control's window procedure, fills it in.
#include "tests/driver/measure_hook/text_measure.h"

namespace {

// How the control draws its text: statics by their type (the left, centred
// and right types wrap at the control's width), buttons and check boxes on
// one line; "&" marks an accelerator unless the style says otherwise.
UINT DrawFlags(HWND control) {
    char name[64] = {};
    GetClassNameA(control, name, sizeof name);
    LONG style = GetWindowLongA(control, GWL_STYLE);
    UINT flags = DT_CALCRECT | DT_EXPANDTABS;
    if (lstrcmpiA(name, "Static") != 0) return flags | DT_SINGLELINE;
    if (style & SS_NOPREFIX) flags |= DT_NOPREFIX;
    LONG type = style & SS_TYPEMASK;
    return flags | (type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT ? DT_WORDBREAK : DT_SINGLELINE);
}

void Measure(HWND control, driver::TextMeasure& out) {
    RECT client{};
    GetClientRect(control, &client);
    out.ClientWidth = client.right;
    out.ClientHeight = client.bottom;
    char text[2048] = {};
    GetWindowTextA(control, text, sizeof text);
    auto font = reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0));
    HDC dc = GetDC(control);
    HGDIOBJ previous = SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
    TEXTMETRICA metric{};
    GetTextMetricsA(dc, &metric);
    out.FontHeight = metric.tmHeight;
    RECT drawn{0, 0, client.right, 0};
    DrawTextA(dc, text, -1, &drawn, DrawFlags(control));
    SelectObject(dc, previous);
    ReleaseDC(control, dc);
    out.TextWidth = drawn.right;
    out.TextHeight = drawn.bottom;
    out.OwnFont = font != nullptr;
    out.Done = 1;
}

}  // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK MeasureTextHook(int code, WPARAM wParam, LPARAM lParam) {
    static const UINT message = RegisterWindowMessageA(driver::kMeasureMessage);
    if (code == HC_ACTION) {
        const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (sent->message == message && sent->lParam)
            Measure(sent->hwnd, *reinterpret_cast<driver::TextMeasure*>(sent->lParam));
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
