/*
 * Computes text sizes in integers; adding 4 before dividing by 8 rounds, so size 10 gives 74 / 8 =
 * 9 pixels.
 */
#include "ui/headless/text_metric.h"

namespace ui::headless {

int CharWidth(const Font& font) { return (7 * font.Size + 4) / 8; }

int LineHeight(const Font& font) { return (13 * font.Size + 4) / 8; }

Size TextExtent(const Font& font, std::string_view line) {
    return {int(line.size()) * CharWidth(font), LineHeight(font)};
}

}  // namespace ui::headless
