#include "ui/win32/background.h"

namespace ui::win32 {

void GdiCanvas::FillRect(const Rect& area, Color color) {
    RECT r{area.Left, area.Top, area.Right(), area.Bottom()};
    SetDCBrushColor(dc_, context_.Rgb(color));
    ::FillRect(dc_, &r, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

void PaintFormBackground(Context& context, Control& control, HDC dc) {
    SavedDc saved(dc);
    if (control.Kind() != ControlKind::Form) {
        IntersectClipRect(dc, 0, 0, control.Width(), control.Height());
        OffsetViewportOrgEx(dc, -control.Left(), -control.Top(), nullptr);
    }
    GdiCanvas canvas(context, dc);
    control.Owner().Paint(canvas);
}

}  // namespace ui::win32
