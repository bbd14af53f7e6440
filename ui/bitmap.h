// A small picture held as pixels and drawn in code: the artwork of image lists
// and button glyphs. As with the toolkit's bitmaps, the colour of the
// bottom-left pixel is the transparent one.
#pragma once
#include <initializer_list>
#include <map>
#include <string_view>
#include <vector>

#include "ui/color.h"

namespace ui {

class Bitmap {
public:
    Bitmap() = default;
    Bitmap(int width, int height, Color fill);
    // One string per row, one character per pixel, each character looked up in
    // `palette`; every row must be as long as the first.
    static Bitmap FromRows(std::initializer_list<std::string_view> rows, const std::map<char, Color>& palette);

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return pixels_.empty(); }
    Color Pixel(int x, int y) const { return pixels_[size_t(y) * width_ + x]; }
    void SetPixel(int x, int y, Color c) { pixels_[size_t(y) * width_ + x] = c; }
    Color TransparentColor() const { return Pixel(0, height_ - 1); }
    const std::vector<Color>& Pixels() const { return pixels_; }
    // The picture at another size, each pixel taken from the one it covers
    // (pixel art stays sharp, with no colours mixed in).
    Bitmap Resized(int width, int height) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Color> pixels_;  // row by row from the top
};

}  // namespace ui
