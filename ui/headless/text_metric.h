// The headless backend's text metric: every character of a font of 8 points
// is 7 pixels wide and a line 13 pixels high; other sizes scale both (rounded
// to the nearest pixel), and so does a window's dpi: at 144 dpi a character
// of 8 points is 11 pixels wide and a line 20 high. Deterministic, so that
// page layouts can be checked exactly in native tests.
#pragma once
#include <string_view>

#include "ui/dpi.h"
#include "ui/font.h"
#include "ui/geometry.h"

namespace ui::headless {

int CharWidth(const Font& font, Dpi dpi = Dpi());
int LineHeight(const Font& font, Dpi dpi = Dpi());
// In pixels at `dpi`.
Size TextExtent(const Font& font, std::string_view line, Dpi dpi = Dpi());

}  // namespace ui::headless
