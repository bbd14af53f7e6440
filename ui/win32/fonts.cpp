/*
 * Finds a font by name, size, style and dpi, making it on the first request; the cache owns the
 * handle, so callers must not delete it.
 */
#include "ui/win32/fonts.h"

namespace ui::win32 {

HFONT FontCache::Get(const Font& font, Dpi dpi) {
    auto key = std::make_tuple(font.Name, font.Size, font.Style, dpi.Value());
    auto found = fonts_.find(key);
    if (found != fonts_.end()) return found->second.get();
    // A negative height means the characters' height without internal leading: 12 points at 96 dpi
    // give -16.
    int height = -MulDiv(font.Size, dpi.Value(), 72);
    HFONT made = CreateFontA(height, 0, 0, 0, font.Has(fsBold) ? FW_BOLD : FW_NORMAL, font.Has(fsItalic),
                             font.Has(fsUnderline), font.Has(fsStrikeOut), DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, font.Name.c_str());
    if (!made) ThrowLastError("Cannot make the font \"" + font.Name + "\" of " + std::to_string(font.Size) + " points");
    HFONT result = made;
    fonts_.emplace(key, UniqueFont(made));
    return result;
}

}  // namespace ui::win32
