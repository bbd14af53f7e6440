/*
 * Builds the bytes of an .ico or .bmp file by appending to a string. The sizes are worked out
 * first, because the headers that carry them stand ahead of the pixels. Both formats share
 * PutInfoHeader and then take the pixel rows bottom row first, each pixel as blue, green, red.
 */
#include "ui/picture_files.h"

#include <cstdint>

#include "base/le_bytes.h"

namespace ui {

namespace {

void Put16(std::string& out, uint32_t v) { base::AppendLe16(out, static_cast<uint16_t>(v)); }
void Put32(std::string& out, uint32_t v) { base::AppendLe32(out, v); }

void PutInfoHeader(std::string& out, int width, int height, int bitCount, uint32_t imageSize) {
    Put32(out, 40);
    Put32(out, uint32_t(width));
    Put32(out, uint32_t(height));
    Put16(out, 1);
    Put16(out, uint32_t(bitCount));
    Put32(out, 0);  // uncompressed
    Put32(out, imageSize);
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, 0);
}

}  // namespace

std::string IconFileOf(const Bitmap& pixels) {
    int w = pixels.Width(), h = pixels.Height();
    // One mask bit per pixel, padded to whole 4-byte units: a width of 33 takes 8 bytes.
    uint32_t maskRow = uint32_t((w + 31) / 32 * 4);
    uint32_t imageSize = uint32_t(w * h * 4) + maskRow * uint32_t(h);
    std::string file;
    Put16(file, 0);
    Put16(file, 1);  // an icon
    Put16(file, 1);  // one image
    // The size field is a single byte, in which 0 stands for 256.
    file += char(w >= 256 ? 0 : w);
    file += char(h >= 256 ? 0 : h);
    file += '\0';  // no palette
    file += '\0';
    Put16(file, 1);
    Put16(file, 32);
    Put32(file, 40 + imageSize);
    Put32(file, 6 + 16);
    // The height is doubled because it counts the colour rows and the mask rows together.
    PutInfoHeader(file, w, h * 2, 32, imageSize);
    Color transparent = pixels.TransparentColor();
    for (int y = h - 1; y >= 0; --y)  // bottom-up
        for (int x = 0; x < w; ++x) {
            Color c = pixels.Pixel(x, y);
            file += char(BlueOf(c));
            file += char(GreenOf(c));
            file += char(RedOf(c));
            file += char(c == transparent ? 0 : 0xFF);
        }
    for (int y = h - 1; y >= 0; --y) {
        // The leftmost pixel is the highest bit: x = 10 sets 0x20 in byte 1.
        std::string row(maskRow, '\0');
        for (int x = 0; x < w; ++x)
            if (pixels.Pixel(x, y) == transparent) row[size_t(x / 8)] = char(row[size_t(x / 8)] | (0x80 >> (x % 8)));
        file += row;
    }
    return file;
}

std::string BitmapFileOf(const Bitmap& pixels) {
    int w = pixels.Width(), h = pixels.Height();
    // Rows are padded to a multiple of 4 bytes: 5 pixels take 15 bytes, stored as 16.
    uint32_t row = uint32_t((w * 3 + 3) / 4 * 4);
    uint32_t imageSize = row * uint32_t(h);
    std::string file = "BM";
    Put32(file, 14 + 40 + imageSize);
    Put32(file, 0);
    Put32(file, 14 + 40);
    PutInfoHeader(file, w, h, 24, imageSize);
    for (int y = h - 1; y >= 0; --y) {
        std::string line;
        for (int x = 0; x < w; ++x) {
            Color c = pixels.Pixel(x, y);
            line += char(BlueOf(c));
            line += char(GreenOf(c));
            line += char(RedOf(c));
        }
        line.resize(row, '\0');
        file += line;
    }
    return file;
}

}  // namespace ui
