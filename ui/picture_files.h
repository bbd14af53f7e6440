// Pixels written as the files Picture::Load reads: an icon file with one
// 32-bit image (the transparent colour masked out), and an uncompressed
// 24-bit bitmap file. For test fixtures and sample artwork.
#pragma once
#include <string>

#include "ui/bitmap.h"

namespace ui {

std::string IconFileOf(const Bitmap& pixels);
std::string BitmapFileOf(const Bitmap& pixels);

}  // namespace ui
