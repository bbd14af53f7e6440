/*
 * Paints what lies behind a control by running the form's own Paint on the control's device
 * context, moved so that form coordinates still fit, and then adding the text of the transparent
 * labels under it. GdiCanvas turns the canvas calls of that Paint into GDI calls.
 */
#include "ui/win32/background.h"

#include <algorithm>

#include "ui/label.h"

namespace ui::win32 {

namespace {

// As the static control draws a label's caption.
UINT TextFlags(const Label& label) {
    UINT flags = DT_EXPANDTABS | (label.ShowAccelChar() ? 0 : DT_NOPREFIX);
    // Centred and right-aligned captions wrap in any case; only the others heed WordWrap.
    switch (label.Alignment()) {
    case taCenter: return flags | DT_CENTER | DT_WORDBREAK;
    case taRightJustify: return flags | DT_RIGHT | DT_WORDBREAK;
    default: return flags | DT_LEFT | (label.WordWrap() ? DT_WORDBREAK : 0);
    }
}

// `dc` draws in the form's client coordinates.
void PaintLabelsBelow(Context& context, Control& control, HDC dc) {
    std::vector<Control*> order = control.Owner().ZOrder();
    // The loop goes from the back of the list to just before this control: a reverse iterator
    // standing on `at` has the base at + 1. With {A, B, C, D} and control B, it visits D, then C.
    auto at = std::find(order.begin(), order.end(), &control);
    if (at == order.end()) return;
    // From the lowest up, as they lie on each other.
    for (auto it = order.rbegin(); it.base() != at + 1; ++it) {
        Control& below = **it;
        if (below.Kind() != ControlKind::Label || !below.Visible()) continue;
        auto& label = static_cast<Label&>(below);
        if (!label.Transparent() || !label.BoundsRect().Overlaps(control.BoundsRect())) continue;
        RECT r{label.Left(), label.Top(), label.BoundsRect().Right(), label.BoundsRect().Bottom()};
        HGDIOBJ previous = SelectObject(dc, context.Fonts.Get(label.Font()));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, context.Rgb(label.Font().Color));
        DrawTextA(dc, label.Caption().c_str(), int(label.Caption().size()), &r, TextFlags(label));
        SelectObject(dc, previous);
    }
}

}  // namespace

void GdiCanvas::FillRect(const Rect& area, Color color) {
    RECT r{area.Left, area.Top, area.Right(), area.Bottom()};
    // The stock DC brush takes its colour from the device context, so no brush has to be created
    // or deleted.
    SetDCBrushColor(dc_, context_.Rgb(color));
    ::FillRect(dc_, &r, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

void PaintFormBackground(Context& context, Control& control, HDC dc) {
    SavedDc saved(dc);
    if (control.Kind() != ControlKind::Form) {
        // Clipping must come before the shift, while the origin is still the control's corner. For
        // a control at (40, 30), the form's point (40, 30) then lands on (0, 0).
        IntersectClipRect(dc, 0, 0, control.Width(), control.Height());
        OffsetViewportOrgEx(dc, -control.Left(), -control.Top(), nullptr);
    }
    GdiCanvas canvas(context, dc);
    control.Owner().Paint(canvas);
    if (control.Kind() != ControlKind::Form) PaintLabelsBelow(context, control, dc);
}

}  // namespace ui::win32
