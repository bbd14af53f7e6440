// A font as controls carry it: face name, size in points, style and colour.
#pragma once
#include <cstdint>
#include <string>

#include "ui/color.h"

namespace ui {

enum FontStyle : uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

struct Font {
    std::string Name = "MS Sans Serif";
    int Size = 8;       // points; the pixel height follows the screen's resolution
    uint8_t Style = 0;  // FontStyle bits
    ui::Color Color = clWindowText;

    bool Has(FontStyle style) const { return (Style & style) != 0; }
    friend bool operator==(const Font&, const Font&) = default;
};

}  // namespace ui
