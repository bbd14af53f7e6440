// The one picture the wizard draws itself: the glyph of the print button.
#pragma once
#include "ui/bitmap.h"

namespace wizard {

// 16 x 16: a sheet in a printer with a green lamp, on a transparent
// background (the bottom-left pixel's colour).
ui::Bitmap PrinterGlyph();

}  // namespace wizard
