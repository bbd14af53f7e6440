// The fonts of the controls, made once per face, size, style and dpi and
// shared; freed with the backend.
#pragma once
#include <map>
#include <string>
#include <tuple>

#include "ui/dpi.h"
#include "ui/font.h"
#include "ui/win32/gdi.h"

namespace ui::win32 {

class FontCache {
public:
    // The font as a window of `dpi` shows it: its pixel height follows the dpi.
    HFONT Get(const Font& font, Dpi dpi);

private:
    std::map<std::tuple<std::string, int, uint8_t, int>, UniqueFont> fonts_;
};

}  // namespace ui::win32
