// Picture files are checked when they are loaded; a damaged one fails there,
// naming the file.
#include <gtest/gtest.h>

#include "base/le_bytes.h"
#include "ui/picture.h"
#include "ui/picture_files.h"

namespace {

// Builds small icon and bitmap files in memory, damages copies of them, and checks what
// Picture::Load accepts, refuses and reports. Art draws the image, IconFileOf and BitmapFileOf
// turn it into file bytes, and Patched overwrites chosen fields. Load receives the name next to
// the bytes, and a refusal must carry that name. The last test joins three icon files into one to
// see which image is picked.
ui::Bitmap Art(int size) {
    ui::Bitmap art(size, size, ui::clWhite);
    art.SetPixel(size / 2, size / 2, ui::clRed);
    return art;
}

// Works on its own copy and keeps the length while the patch fits, so later offsets stay valid.
std::string Patched(std::string bytes, size_t at, std::string_view with) {
    bytes.replace(at, with.size(), with);
    return bytes;
}

TEST(Picture, IconsAndBitmapsLoadWithTheirSize) {
    auto icon = ui::Picture::Load("setup.ico", ui::IconFileOf(Art(32)));
    EXPECT_EQ(icon->Kind(), ui::pkIcon);
    EXPECT_EQ((std::pair{icon->Width(), icon->Height()}), (std::pair{32, 32}));
    auto bitmap = ui::Picture::Load("logo.bmp", ui::BitmapFileOf(Art(100)));
    EXPECT_EQ(bitmap->Kind(), ui::pkBitmap);
    EXPECT_EQ((std::pair{bitmap->Width(), bitmap->Height()}), (std::pair{100, 100}));
}

TEST(Picture, DamagedFilesFailWithTheirName) {
    std::string icon = ui::IconFileOf(Art(16));
    std::string bitmap = ui::BitmapFileOf(Art(16));
    // In an icon, offset 4 holds the image count and 18 the first image's offset; in a bitmap, 10
    // holds the pixel offset, 18 the width and 28 the bits per pixel. The patches give their
    // length because a literal would end at its first zero byte.
    struct Case {
        const char* damage;
        std::string bytes;
    } cases[] = {
        {"neither kind", "GIF89a..."},
        {"empty", ""},
        {"icon directory cut short", icon.substr(0, 12)},
        {"icon without images", Patched(icon, 4, std::string("\0\0", 2))},
        {"icon image beyond the end", Patched(icon, 18, std::string("\xFF\xFF\0\0", 4))},
        {"bitmap header cut short", bitmap.substr(0, 30)},
        {"bitmap pixels cut short", bitmap.substr(0, bitmap.size() - 10)},
        {"bitmap pixels before its header", Patched(bitmap, 10, std::string("\x02\0\0\0", 4))},
        {"bitmap of 7 bits a pixel", Patched(bitmap, 28, std::string("\x07\0", 2))},
        {"bitmap of no width", Patched(bitmap, 18, std::string("\0\0\0\0", 4))},
    };
    for (const Case& c : cases) {
        try {
            ui::Picture::Load("C:\\Temp\\art.dat", c.bytes);
            ADD_FAILURE() << c.damage << " was accepted";
        } catch (const ui::EInvalidGraphic& e) {
            EXPECT_NE(std::string(e.what()).find("C:\\Temp\\art.dat"), std::string::npos) << c.damage;
        }
    }
}

TEST(Picture, TheIconImageNearestInSizeIsChosen) {
    // A file with three images: 16, 48 and 32 pixels.
    std::string one = ui::IconFileOf(Art(16)), two = ui::IconFileOf(Art(48)), three = ui::IconFileOf(Art(32));
    // Copies the 16-byte directory entry after the 6-byte header and replaces its last field,
    // since the image moves in the joined file.
    auto entry = [](const std::string& file, uint32_t offset) {
        std::string e = file.substr(6, 16);
        base::StoreLe32(&e[12], offset);
        return e;
    };
    uint32_t at = 6 + 3 * 16;
    std::string images[] = {one.substr(22), two.substr(22), three.substr(22)};
    std::string file = std::string("\0\0\1\0\3\0", 6);
    uint32_t offset = at;
    const std::string* sources[] = {&one, &two, &three};
    // The first image starts at 6 + 3 x 16 = 54, each later one after those before it, so the
    // images must be appended in this same order.
    for (int i = 0; i < 3; ++i) {
        file += entry(*sources[i], offset);
        offset += uint32_t(images[i].size());
    }
    for (const std::string& image : images) file += image;

    auto picture = ui::Picture::Load("three.ico", file);
    EXPECT_EQ(picture->Width(), 32);
    EXPECT_EQ(picture->BestIcon(16).Width, 16);
    // 20 is closer to 16, yet the larger 32 is taken; 64 exceeds all three and gets the largest,
    // 48.
    EXPECT_EQ(picture->BestIcon(20).Width, 32);
    EXPECT_EQ(picture->BestIcon(64).Width, 48);
}

}  // namespace
