#include "ui/headless/text_metric.h"

namespace ui::headless {

namespace {

// `perEightPoints` pixels for every 8 points at 96 dpi, to the nearest pixel.
int Measure(int perEightPoints, const Font& font, Dpi dpi) {
    int by = 8 * kDesignDpi;
    return (perEightPoints * font.Size * dpi.Value() + by / 2) / by;
}

}  // namespace

int CharWidth(const Font& font, Dpi dpi) { return Measure(7, font, dpi); }

int LineHeight(const Font& font, Dpi dpi) { return Measure(13, font, dpi); }

Size TextExtent(const Font& font, std::string_view line, Dpi dpi) {
    return {int(line.size()) * CharWidth(font, dpi), LineHeight(font, dpi)};
}

}  // namespace ui::headless
