// The headless backend's text metric: every character of a font of 8 points
// is 7 pixels wide and a line 13 pixels high; other sizes scale both (rounded
// to the nearest pixel). Deterministic, so that page layouts can be checked
// exactly in native tests.
#pragma once
#include <string_view>

#include "ui/font.h"
#include "ui/geometry.h"

namespace ui::headless {

int CharWidth(const Font& font);
int LineHeight(const Font& font);
Size TextExtent(const Font& font, std::string_view line);

}  // namespace ui::headless
