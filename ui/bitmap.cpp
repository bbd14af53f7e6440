#include "ui/bitmap.h"

#include <stdexcept>
#include <string>

namespace ui {

Bitmap::Bitmap(int width, int height, Color fill)
    : width_(width), height_(height), pixels_(size_t(width) * height, fill) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("a bitmap needs a positive size");
}

Bitmap Bitmap::FromRows(std::initializer_list<std::string_view> rows, const std::map<char, Color>& palette) {
    if (rows.size() == 0) throw std::invalid_argument("a bitmap needs at least one row");
    // The first row sets the width; an empty first row gives width 0, which the constructor
    // refuses.
    Bitmap result(int(rows.begin()->size()), int(rows.size()), 0);
    int y = 0;
    for (std::string_view row : rows) {
        // Rows count from 0: after "ab", a row "abc" has 3 characters against a width of 2, and
        // the message names row 1.
        if (int(row.size()) != result.width_)
            throw std::invalid_argument("bitmap row " + std::to_string(y) + " is not as long as the first");
        for (int x = 0; x < result.width_; ++x) {
            auto found = palette.find(row[x]);
            if (found == palette.end())
                throw std::invalid_argument(std::string("bitmap row ") + std::to_string(y) + " uses '" + row[x] +
                                            "', which the palette does not define");
            result.SetPixel(x, y, found->second);
        }
        ++y;
    }
    return result;
}

Bitmap Bitmap::Resized(int width, int height) const {
    if (width == width_ && height == height_) return *this;
    Bitmap result(width, height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) result.SetPixel(x, y, Pixel(x * width_ / width, y * height_ / height));
    return result;
}

}  // namespace ui
