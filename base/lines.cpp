/*
 * Scans once, cutting an item at each line end and adding any unfinished last line.
 */
#include "base/lines.h"

namespace base {

std::vector<std::string> SplitLines(std::string_view text) {
    size_t zero = text.find('\0');
    if (zero != std::string_view::npos) text = text.substr(0, zero);
    std::vector<std::string> items;
    size_t start = 0, i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            items.emplace_back(text.substr(start, i - start));
            // CR LF is skipped as one end, so "a\r\n\r\nb" gives "a", "" and "b", not extra empty
            // items.
            i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    if (start < text.size()) items.emplace_back(text.substr(start));
    return items;
}

}  // namespace base
