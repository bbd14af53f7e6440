#include "ui/win32/gauge_paint.h"

#include "ui/form.h"

namespace ui::win32 {

namespace {

int FilledWidth(const Gauge& gauge, int width) {
    int64_t range = gauge.MaxValue() - gauge.MinValue();
    if (range <= 0 || width <= 0) return 0;
    // Multiplied before dividing, in 64 bits, to keep precision without overflow. A gauge 200 wide
    // has 198 inside; at 50 of 0 to 100 that fills 99.
    return int(int64_t(width) * (gauge.Progress() - gauge.MinValue()) / range);
}

}  // namespace

void PaintGauge(Context& context, const Gauge& gauge, HDC dc) {
    Dpi dpi = gauge.Owner().Dpi();
    int width = dpi.Scale(gauge.Width()), height = dpi.Scale(gauge.Height());
    OffscreenDc canvas(dc, width, height);
    RECT all{0, 0, width, height};
    FrameRect(canvas, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    RECT inside{1, 1, width - 1, height - 1};
    int filled = FilledWidth(gauge, inside.right - inside.left);
    RECT done{inside.left, inside.top, inside.left + filled, inside.bottom};
    RECT rest{done.right, inside.top, inside.right, inside.bottom};
    COLORREF fore = context.Rgb(gauge.ForeColor()), back = context.Rgb(gauge.BackColor());
    FillRect(canvas, &done, context.Brush(gauge.ForeColor()));
    FillRect(canvas, &rest, context.Brush(gauge.BackColor()));

    std::string text = gauge.PercentText();
    SelectObject(canvas, context.Fonts.Get(gauge.Font(), dpi));
    SIZE extent{};
    GetTextExtentPoint32A(canvas, text.c_str(), int(text.size()), &extent);
    int x = (width - extent.cx) / 2, y = (height - extent.cy) / 2;
    SetBkMode(canvas, TRANSPARENT);
    SetTextColor(canvas, back);
    ExtTextOutA(canvas, x, y, ETO_CLIPPED, &done, text.c_str(), UINT(text.size()), nullptr);
    SetTextColor(canvas, fore);
    ExtTextOutA(canvas, x, y, ETO_CLIPPED, &rest, text.c_str(), UINT(text.size()), nullptr);

    BitBlt(dc, 0, 0, width, height, canvas, 0, 0, SRCCOPY);
}

}  // namespace ui::win32
