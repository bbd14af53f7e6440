/*
 * Turns a caption into the text that is drawn, then measures that text line by line: the widest
 * line gives the width, the line heights add up.
 */
#include "ui/text_layout.h"

#include <algorithm>

#include "base/lines.h"

namespace ui {

std::string DisplayText(std::string_view caption, bool showAccelChar) {
    if (!showAccelChar) return std::string(caption);
    std::string shown;
    for (size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&') {
            // A single "&" at the end marks no character and is dropped: "Save&" shows "Save".
            if (i + 1 == caption.size()) break;
            ++i;  // the marked character, or the second "&" of "&&"
        }
        shown += caption[i];
    }
    return shown;
}

Size MeasureCaption(Backend& backend, const Font& font, std::string_view caption, bool showAccelChar, Dpi dpi) {
    std::string shown = DisplayText(caption, showAccelChar);
    if (shown.empty()) shown.push_back(' ');
    Size total;
    for (const std::string& line : base::SplitLines(shown)) {
        // An empty line is measured as a blank for its height but adds no width.
        Size extent = backend.TextExtent(font, line.empty() ? std::string_view(" ") : std::string_view(line), dpi);
        if (line.empty()) extent.Width = 0;
        total.Width = std::max(total.Width, extent.Width);
        total.Height += extent.Height;
    }
    return total;
}

}  // namespace ui
