// A form's background (its colour, then its paint handler) drawn into a
// device context. The form paints it into its own client area; a control
// that lets the background show through (a transparent label, a check box,
// an image) has it painted into its own device context, shifted by the
// control's place, before it draws itself, so that a gradient runs on
// behind it unbroken. Transparent labels lying below such a control show
// through it too (a caption's drop shadow behind the caption): their text
// is part of its background, and they are clipped by it.
#pragma once
#include "ui/canvas.h"
#include "ui/form.h"
#include "ui/win32/context.h"

namespace ui::win32 {

class GdiCanvas : public Canvas {
public:
    // Areas in units of 96 dpi, filled in pixels at `dpi`.
    GdiCanvas(Context& context, HDC dc, Dpi dpi) : context_(context), dc_(dc), dpi_(dpi) {}
    void FillRect(const Rect& area, Color color) override;

private:
    Context& context_;
    HDC dc_;
    Dpi dpi_;
};

// `dc` draws on `control` (the form itself, or a control on it).
void PaintFormBackground(Context& context, Control& control, HDC dc);

}  // namespace ui::win32
