// The fonts of the controls, made once per face, size and style and shared;
// freed with the backend.
#pragma once
#include <map>
#include <string>
#include <tuple>

#include "ui/font.h"
#include "ui/win32/gdi.h"

namespace ui::win32 {

class FontCache {
public:
    HFONT Get(const Font& font);

private:
    std::map<std::tuple<std::string, int, uint8_t>, UniqueFont> fonts_;
};

}  // namespace ui::win32
