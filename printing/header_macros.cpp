#include "printing/header_macros.h"

#include <cctype>

namespace printing {

namespace {

// The cast keeps bytes above 127 from reaching toupper as negative numbers, for which it is
// undefined.
char Upper(char c) { return char(std::toupper(static_cast<unsigned char>(c))); }

}  // namespace

std::string ExpandMacros(const std::string& text, const MacroValues& v) {
    std::string out;
    size_t i = 0, n = text.size();
    while (i < n) {
        if (text[i] == '%' && i + 1 < n) {
            char next = Upper(text[i + 1]);
            const std::string* value = next == 'D' ? &v.Date : next == 'T' ? &v.Time : next == 'N' ? &v.Pages : nullptr;
            if (next == '%') {
                out += '%';
                i += 2;
                continue;
            }
            if (value) {
                out += *value;
                i += 2;
                continue;
            }
            if (next == 'F' && i + 2 < n) {
                char third = Upper(text[i + 2]);
                value = third == 'D'   ? &v.FileDate
                        : third == 'T' ? &v.FileTime
                        : third == 'N' ? &v.DocumentName
                                       : nullptr;
                if (value) {
                    out += *value;
                    i += 3;
                    continue;
                }
            }
        }
        out += text[i++];
    }
    return out;
}

std::string InsertPageNumber(const std::string& text, int page) {
    std::string out;
    size_t i = 0, n = text.size();
    while (i < n) {
        if (text[i] == '%' && i + 1 < n && Upper(text[i + 1]) == 'P') {
            out += std::to_string(page);
            i += 2;
        } else {
            out += text[i++];
        }
    }
    return out;
}

}  // namespace printing
