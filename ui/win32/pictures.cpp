#include "ui/win32/pictures.h"

#include <cstring>
#include <vector>

namespace ui::win32 {

namespace {

// The top byte is dropped because GDI reads it as the kind of colour value: 0x02FF8000 becomes
// 0x00FF8000.
COLORREF ToRgb(Color c) { return COLORREF(c & 0xFFFFFF); }

// A DIB pixel holds blue in its low byte, a COLORREF red.
uint32_t ToDibPixel(COLORREF c) { return uint32_t(GetRValue(c)) << 16 | uint32_t(GetGValue(c)) << 8 | GetBValue(c); }

[[noreturn]] void Fail(const Picture& picture, const char* what) {
    throw EInvalidGraphic("Cannot load the " + std::string(what) + " " + picture.Name() + ": " +
                          ErrorText(GetLastError()));
}

}  // namespace

UniqueIcon IconOf(const Picture& picture, int size) {
    const Picture::IconImage& image = picture.BestIcon(size);
    std::vector<BYTE> data(picture.Bytes().begin() + image.Offset,
                           picture.Bytes().begin() + image.Offset + image.Length);
    HICON icon = CreateIconFromResourceEx(data.data(), DWORD(data.size()), TRUE, 0x00030000, image.Width, image.Height,
                                          LR_DEFAULTCOLOR);
    if (!icon) Fail(picture, "icon");
    return UniqueIcon(icon);
}

UniqueBitmap BitmapOf(const Picture& picture) {
    const std::string& bytes = picture.Bytes();
    uint32_t bitsAt = 0;
    std::memcpy(&bitsAt, bytes.data() + 10, 4);
    // Copied so that the header is aligned as GDI expects.
    std::vector<uint32_t> info((bitsAt - 14 + 3) / 4 + 1);
    std::memcpy(info.data(), bytes.data() + 14, bitsAt - 14);
    auto* header = reinterpret_cast<BITMAPINFO*>(info.data());
    ScreenDc screen;
    HBITMAP bitmap =
        CreateDIBitmap(screen, &header->bmiHeader, CBM_INIT, bytes.data() + bitsAt, header, DIB_RGB_COLORS);
    if (!bitmap) Fail(picture, "bitmap");
    return UniqueBitmap(bitmap);
}

UniqueBitmap BitmapOf(const Bitmap& pixels, const COLORREF* background) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = pixels.Width();
    info.bmiHeader.biHeight = -pixels.Height();  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    ScreenDc screen;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap)
        ThrowLastError("Cannot make a bitmap of " + std::to_string(pixels.Width()) + " x " +
                       std::to_string(pixels.Height()) + " pixels");
    auto* out = static_cast<uint32_t*>(bits);
    Color transparent = pixels.TransparentColor();
    for (size_t i = 0; i < pixels.Pixels().size(); ++i) {
        Color c = pixels.Pixels()[i];
        out[i] = ToDibPixel(background && c == transparent ? *background : ToRgb(c));
    }
    GdiFlush();
    return UniqueBitmap(bitmap);
}

UniqueImageList ImageListOf(const ImageList& images, Dpi dpi) {
    int width = dpi.Scale(images.Width()), height = dpi.Scale(images.Height());
    HIMAGELIST list = ImageList_Create(width, height, ILC_COLOR24 | ILC_MASK, images.Count(), 1);
    if (!list) ThrowLastError("Cannot make an image list of " + std::to_string(images.Count()) + " images");
    UniqueImageList owned(list);
    for (int i = 0; i < images.Count(); ++i) {
        Bitmap image = images.DrawnAt(i, width, height);
        UniqueBitmap bitmap = BitmapOf(image);
        ImageList_AddMasked(list, bitmap.get(), ToRgb(image.TransparentColor()));
    }
    return owned;
}

}  // namespace ui::win32
