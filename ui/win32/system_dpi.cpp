/*
 * Answers dpi questions through user32's per-monitor functions where they exist and through the
 * older system-wide calls where they don't. Functions() looks the entry points up on first use,
 * and each query tests its pointer before calling it. WindowDpi falls back on SystemDpi, and
 * ScaledMetric scales from it.
 */
#include "ui/win32/system_dpi.h"

#include "ui/win32/gdi.h"

namespace ui::win32 {

namespace {

using DpiForWindowFunction = UINT(WINAPI*)(HWND);
using DpiForSystemFunction = UINT(WINAPI*)();
using AdjustForDpiFunction = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
using MetricsForDpiFunction = int(WINAPI*)(int, UINT);

// user32 is loaded with the program: its functions are looked up once.
template <class Function>
Function User32Function(const char* name) {
    // A name user32 lacks gives null, which passes through both casts for the callers to test.
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), name)));
}

struct PerMonitorFunctions {
    DpiForWindowFunction DpiForWindow = User32Function<DpiForWindowFunction>("GetDpiForWindow");
    DpiForSystemFunction DpiForSystem = User32Function<DpiForSystemFunction>("GetDpiForSystem");
    AdjustForDpiFunction AdjustForDpi = User32Function<AdjustForDpiFunction>("AdjustWindowRectExForDpi");
    MetricsForDpiFunction MetricsForDpi = User32Function<MetricsForDpiFunction>("GetSystemMetricsForDpi");
};

const PerMonitorFunctions& Functions() {
    static const PerMonitorFunctions functions;
    return functions;
}

int ScaledMetric(int index, Dpi dpi) {
    if (Functions().MetricsForDpi) return Functions().MetricsForDpi(index, UINT(dpi.Value()));
    // GetSystemMetrics answers for the system's dpi: 16 pixels at 96 become 24 at 144.
    return MulDiv(GetSystemMetrics(index), dpi.Value(), SystemDpi().Value());
}

}  // namespace

Dpi SystemDpi() {
    if (Functions().DpiForSystem) return Dpi(int(Functions().DpiForSystem()));
    ScreenDc screen;
    return Dpi(GetDeviceCaps(screen, LOGPIXELSY));
}

Dpi WindowDpi(HWND window) {
    // GetDpiForWindow gives 0 for an invalid window, which then gets the system's dpi.
    if (Functions().DpiForWindow)
        if (UINT dpi = Functions().DpiForWindow(window)) return Dpi(int(dpi));
    return SystemDpi();
}

Size FrameSizeAt(DWORD style, DWORD exStyle, Dpi dpi) {
    // An empty client area grows into the bare frame: edges of -8, -31, 8 and 8 make a size of 16
    // by 39.
    RECT r{0, 0, 0, 0};
    if (!Functions().AdjustForDpi || !Functions().AdjustForDpi(&r, style, FALSE, exStyle, UINT(dpi.Value())))
        AdjustWindowRectEx(&r, style, FALSE, exStyle);
    return {r.right - r.left, r.bottom - r.top};
}

int SmallIconSizeAt(Dpi dpi) { return ScaledMetric(SM_CXSMICON, dpi); }
int IconSizeAt(Dpi dpi) { return ScaledMetric(SM_CXICON, dpi); }

}  // namespace ui::win32
