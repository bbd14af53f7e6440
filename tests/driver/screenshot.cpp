/*
 * Copies a rectangle of the screen into memory and writes it out as an uncompressed bitmap file.
 * CapturePixels also fills the info header that SaveScreenArea writes between the file header and
 * the pixels, so it has to run first; when it throws, the file has not been opened yet.
 */
#include "tests/driver/screenshot.h"

#include <fstream>
#include <vector>

#include "tests/driver/failure.h"

namespace driver {

namespace {

// Rows of 24-bit pixels, bottom row first, each padded to four bytes.
std::vector<char> CapturePixels(const RECT& area, BITMAPINFOHEADER& header) {
    int width = area.right - area.left, height = area.bottom - area.top;
    header = {};
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    // Rounds the row up to a multiple of four: 5 pixels take 15 bytes and are stored as 16.
    std::vector<char> pixels(size_t((width * 3 + 3) / 4 * 4) * size_t(height));
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    bool copied = BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY);
    // GetDIBits requires that the bitmap is not selected into a device context, so the old one
    // goes back first.
    SelectObject(memory, previous);
    copied = copied && GetDIBits(memory, bitmap, 0, UINT(height), pixels.data(), reinterpret_cast<BITMAPINFO*>(&header),
                                 DIB_RGB_COLORS) == height;
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    if (!copied) throw Failure("cannot read the screen's pixels");
    return pixels;
}

}  // namespace

void SaveScreenArea(const RECT& area, const std::string& path) {
    if (area.right <= area.left || area.bottom <= area.top) throw Failure("nothing to take a picture of for " + path);
    BITMAPINFOHEADER header;
    std::vector<char> pixels = CapturePixels(area, header);
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;  // "BM"
    file.bfOffBits = sizeof file + sizeof header;
    file.bfSize = DWORD(file.bfOffBits + pixels.size());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(&file), sizeof file);
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    out.write(pixels.data(), std::streamsize(pixels.size()));
    // A failed open or write leaves the stream in a failed state, so this one check covers all the
    // steps above.
    if (!out.flush()) throw Failure("cannot write the picture " + path);
}

}  // namespace driver
