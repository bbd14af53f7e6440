#include "tests/support/dpi_change.h"

#include "ui/win32/window_peer.h"

namespace test_support {

namespace {

HWND WindowOf(const ui::Control& control) { return static_cast<ui::win32::WindowPeer*>(control.GetPeer())->Handle(); }

}  // namespace

// The suggested rectangle keeps the window's corner and scales its size, as
// Windows suggests for a window of fixed size.
void MoveToDpi(ui::Form& form, ui::Dpi dpi) {
    HWND window = WindowOf(form);
    RECT outer{};
    GetWindowRect(window, &outer);
    int from = form.Dpi().Value();
    RECT suggested{outer.left, outer.top, outer.left + MulDiv(outer.right - outer.left, dpi.Value(), from),
                   outer.top + MulDiv(outer.bottom - outer.top, dpi.Value(), from)};
    SendMessageA(window, WM_DPICHANGED, MAKEWPARAM(dpi.Value(), dpi.Value()), reinterpret_cast<LPARAM>(&suggested));
}

int ShownFontHeight(const ui::Control& control) {
    HWND window = WindowOf(control);
    auto font = reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0));
    if (!font) return 0;
    HDC dc = GetDC(window);
    HGDIOBJ previous = SelectObject(dc, font);
    TEXTMETRICA metric{};
    GetTextMetricsA(dc, &metric);
    SelectObject(dc, previous);
    ReleaseDC(window, dc);
    return metric.tmHeight;
}

}  // namespace test_support
