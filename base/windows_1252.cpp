/*
 * Both directions go through Unicode code points: UTF-8 is decoded one sequence at a time and
 * looked up as a byte, and bytes are looked up and encoded as UTF-8. They share one table for 0x80
 * to 0x9F; the other bytes equal their code points. Converting to the code page is all or nothing,
 * while the way back always gives a text.
 */
#include "base/windows_1252.h"

#include <cstdint>

namespace base {

namespace {

// Code points of bytes 0x80 to 0x9F; 0 where the code page defines none.
constexpr char32_t HighControls[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                       0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                       0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                       0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

std::optional<char> AnsiByteOf(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    // The zero entries are skipped because they mark gaps, not a character.
    for (int i = 0; i < 32; ++i)
        if (HighControls[i] != 0 && HighControls[i] == c) return static_cast<char>(0x80 + i);
    return std::nullopt;
}

// Decodes one UTF-8 sequence at `i`, advancing it; nothing when malformed.
std::optional<char32_t> NextCodePoint(std::string_view s, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
    uint8_t lead = byte(i);
    // The lead byte's top bits tell how many bytes follow; -1 stands for a byte that cannot start
    // a sequence.
    int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || s.size() - i <= static_cast<size_t>(extra)) return std::nullopt;
    // The mask keeps the lead's payload: 0x1F, 0x0F or 0x07 for one, two or three further bytes.
    // E2 82 AC gives 2, then 0x82, then 0x20AC, which becomes byte 0x80.
    char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        uint8_t b = byte(i + static_cast<size_t>(k));
        if ((b & 0xC0) != 0x80) return std::nullopt;
        c = c << 6 | (b & 0x3F);
    }
    constexpr char32_t Shortest[4] = {0, 0x80, 0x800, 0x10000};
    // Refuses a character written longer than needed, such as C0 80 for zero.
    if (c < Shortest[extra]) return std::nullopt;
    i += static_cast<size_t>(extra) + 1;
    return c;
}

// Three bytes are enough here, as the callers' code points all lie below 0x10000.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::optional<std::string> Utf8ToAnsi(std::string_view utf8) {
    std::string out;
    for (size_t i = 0; i < utf8.size();) {
        std::optional<char32_t> c = NextCodePoint(utf8, i);
        if (!c) return std::nullopt;
        std::optional<char> b = AnsiByteOf(*c);
        if (!b) return std::nullopt;
        out += *b;
    }
    return out;
}

std::string AnsiToUtf8(std::string_view ansi) {
    std::string out;
    for (char ch : ansi) {
        auto b = static_cast<uint8_t>(ch);
        bool high = b >= 0x80 && b < 0xA0;
        char32_t c = high ? HighControls[b - 0x80] : b;
        // Testing `high` too keeps a real zero byte apart from a gap in the table.
        AppendUtf8(out, high && c == 0 ? 0xFFFD : c);
    }
    return out;
}

}  // namespace base
