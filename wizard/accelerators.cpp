/*
 * Copies a caption byte by byte without its accelerator marks, taking double-byte characters as
 * pairs.
 */
#include "wizard/accelerators.h"

namespace wizard {

std::string StripAccelerators(std::string_view text, const CodePageRules& rules) {
    std::string result;
    size_t i = 0;
    while (i < text.size()) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (rules.IsLeadByte && rules.IsLeadByte(c)) {
            // A lead byte at the very end is copied alone.
            result += text.substr(i, 2);
            i += 2;
            continue;
        }
        if (c != '&') {
            result += char(c);
            ++i;
            continue;
        }
        bool bracketed =
            rules.FarEast && !result.empty() && result.back() == '(' && i + 2 < text.size() && text[i + 2] == ')';
        // In "File(&F)" the "(" already copied is taken back and "&F)" skipped, which leaves
        // "File".
        if (bracketed) {
            result.pop_back();
            i += 3;
        } else {
            i += 1;
        }
        // The character now at this place is kept unexamined.
        if (i < text.size()) result += text[i++];
    }
    return result;
}

}  // namespace wizard
