/*
 * Paints what lies behind a control: the form's own painting first, then the text of the
 * transparent labels below the control. The device context is clipped to the control and shifted,
 * so that both steps can draw in the form's coordinates. The form handler's fills arrive through
 * the canvas, which turns units into pixels and colours into GDI ones.
 */
#include "ui/win32/background.h"

#include <algorithm>

#include "ui/label.h"

namespace ui::win32 {

namespace {

// As the static control draws a label's caption.
UINT TextFlags(const Label& label) {
    UINT flags = DT_EXPANDTABS | (label.ShowAccelChar() ? 0 : DT_NOPREFIX);
    switch (label.Alignment()) {
        case taCenter: return flags | DT_CENTER | DT_WORDBREAK;
        case taRightJustify: return flags | DT_RIGHT | DT_WORDBREAK;
        default: return flags | DT_LEFT | (label.WordWrap() ? DT_WORDBREAK : 0);
    }
}

// `dc` draws in the form's client coordinates.
void PaintLabelsBelow(Context& context, Control& control, HDC dc) {
    // The order runs from the top down, so what follows the control lies below it. With A, B, C, D
    // and the control B, the loop draws D, then C, and stops at B.
    std::vector<Control*> order = control.Owner().ZOrder();
    auto at = std::find(order.begin(), order.end(), &control);
    if (at == order.end()) return;
    // From the lowest up, as they lie on each other.
    for (auto it = order.rbegin(); it.base() != at + 1; ++it) {
        Control& below = **it;
        if (below.Kind() != ControlKind::Label || !below.Visible()) continue;
        auto& label = static_cast<Label&>(below);
        if (!label.Transparent() || !label.BoundsRect().Overlaps(control.BoundsRect())) continue;
        Rect shown = label.Owner().Dpi().Scale(label.BoundsRect());
        RECT r{shown.Left, shown.Top, shown.Right(), shown.Bottom()};
        HGDIOBJ previous = SelectObject(dc, context.Fonts.Get(label.Font(), label.Owner().Dpi()));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, context.Rgb(label.Font().Color));
        DrawTextA(dc, label.Caption().c_str(), int(label.Caption().size()), &r, TextFlags(label));
        SelectObject(dc, previous);
    }
}

}  // namespace

// The stock DC brush takes its colour from the device context, so no brush has to be made or
// freed.
void GdiCanvas::FillRect(const Rect& area, Color color) {
    Rect shown = dpi_.ScaleArea(area);
    RECT r{shown.Left, shown.Top, shown.Right(), shown.Bottom()};
    SetDCBrushColor(dc_, context_.Rgb(color));
    ::FillRect(dc_, &r, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

void PaintFormBackground(Context& context, Control& control, HDC dc) {
    SavedDc saved(dc);
    Dpi dpi = control.Owner().Dpi();
    if (control.Kind() != ControlKind::Form) {
        Rect shown = dpi.Scale(control.BoundsRect());
        // The clip is set before the shift, while 0, 0 is still the control's corner. After it, a
        // control at 30, 10 has the form's point 30, 10 at its own corner.
        IntersectClipRect(dc, 0, 0, shown.Width, shown.Height);
        OffsetViewportOrgEx(dc, -shown.Left, -shown.Top, nullptr);
    }
    GdiCanvas canvas(context, dc, dpi);
    control.Owner().Paint(canvas);
    if (control.Kind() != ControlKind::Form) PaintLabelsBelow(context, control, dc);
}

}  // namespace ui::win32
