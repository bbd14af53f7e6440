// How captions are measured for controls that size themselves to their text:
// with accelerators shown, "&" is not drawn and "&&" draws one "&"; every line
// end (CR LF, CR or LF) starts a new line; an empty caption measures as one
// blank, so that an empty label keeps the height of a line.
#pragma once
#include <string>
#include <string_view>

#include "ui/backend.h"

namespace ui {

std::string DisplayText(std::string_view caption, bool showAccelChar);
// In units of 96 dpi, as a window of `dpi` shows the caption.
Size MeasureCaption(Backend& backend, const Font& font, std::string_view caption, bool showAccelChar, Dpi dpi);

}  // namespace ui
