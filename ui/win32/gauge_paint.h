// How a gauge is drawn: a single black border; inside it the part done in the
// fore colour from the left and the rest in the back colour; the percentage
// centred in the control's font, in the back colour where it lies over the
// part done and in the fore colour elsewhere, so that it reads on both.
// Drawn off screen and copied in one step, so that frequent updates do not
// flicker.
#pragma once
#include "ui/gauge.h"
#include "ui/win32/context.h"

namespace ui::win32 {

void PaintGauge(Context& context, const Gauge& gauge, HDC dc);

}  // namespace ui::win32
