#include "ui/picture.h"

#include <cstdlib>
#include <string_view>

#include "base/lereader.h"

namespace ui {

namespace {

// Neither reader checks bounds; callers must first make sure that the bytes exist.
uint32_t U16(const std::string& b, size_t at) { return base::LoadLe16(b.data() + at); }
uint32_t U32(const std::string& b, size_t at) { return base::LoadLe32(b.data() + at); }

bool StartsWith(const std::string& bytes, std::string_view prefix) {
    return bytes.size() >= prefix.size() && std::string_view(bytes).substr(0, prefix.size()) == prefix;
}

}  // namespace

std::shared_ptr<const Picture> Picture::Load(std::string name, std::string bytes) {
    std::shared_ptr<Picture> picture(new Picture());
    picture->name_ = std::move(name);
    picture->bytes_ = std::move(bytes);
    if (StartsWith(picture->bytes_, std::string_view("\0\0\1\0", 4))) picture->ReadIcon();
    else if (StartsWith(picture->bytes_, "BM")) picture->ReadBitmap();
    else throw EInvalidGraphic("Cannot load the picture " + picture->name_ + ": it is neither an icon nor a bitmap.");
    return picture;
}

void Picture::ReadIcon() {
    kind_ = pkIcon;
    const std::string& b = bytes_;
    auto fail = [&](const std::string& why) {
        throw EInvalidGraphic("Cannot load the icon " + name_ + ": " + why + ".");
    };
    if (b.size() < 6) fail("the file is too short");
    uint32_t count = U16(b, 4);
    if (count == 0) fail("it holds no image");
    // The directory is 6 bytes plus 16 for each image, so two images need 38 bytes.
    if (6 + 16 * size_t(count) > b.size()) fail("its directory is cut short");
    for (uint32_t i = 0; i < count; ++i) {
        size_t at = 6 + 16 * size_t(i);
        IconImage image;
        // The field is a single byte, in which 0 stands for 256.
        image.Width = uint8_t(b[at]) ? uint8_t(b[at]) : 256;
        image.Height = uint8_t(b[at + 1]) ? uint8_t(b[at + 1]) : 256;
        image.BitCount = int(U16(b, at + 6));
        image.Length = U32(b, at + 8);
        image.Offset = U32(b, at + 12);
        // The offset is tested before it is subtracted, so the difference cannot wrap; adding
        // offset and length in 32 bits could.
        if (image.Length < 40 || image.Offset > b.size() || image.Length > b.size() - image.Offset)
            fail("image " + std::to_string(i + 1) + " lies outside the file");
        icons_.push_back(image);
    }
    // At least one image was read, as BestIcon requires. The picture reports the size of the one
    // chosen for 32 pixels.
    const IconImage& shown = BestIcon(32);
    width_ = shown.Width;
    height_ = shown.Height;
}

void Picture::ReadBitmap() {
    kind_ = pkBitmap;
    const std::string& b = bytes_;
    auto fail = [&](const std::string& why) {
        throw EInvalidGraphic("Cannot load the bitmap " + name_ + ": " + why + ".");
    };
    if (b.size() < 14 + 12) fail("the file is too short");
    uint32_t bitsAt = U32(b, 10);
    uint32_t headerSize = U32(b, 14);
    if (headerSize < 12 || 14 + size_t(headerSize) > b.size()) fail("its header is cut short");
    long width = 0, height = 0;
    uint32_t bitCount = 0, compression = 0;
    if (headerSize == 12) {
        width = long(U16(b, 18));
        // Read as signed, since a negative height marks rows stored from the top down; the sign is
        // dropped below.
        height = long(int16_t(U16(b, 20)));
        bitCount = U16(b, 24);
    } else {
        // The fields read next reach byte 34 of the file, which a header of 40 bytes covers.
        if (headerSize < 40) fail("its header is cut short");
        width = long(int32_t(U32(b, 18)));
        height = long(int32_t(U32(b, 22)));
        bitCount = U16(b, 28);
        compression = U32(b, 30);
    }
    height = std::labs(height);
    if (width <= 0 || height <= 0 || width > 32767 || height > 32767) fail("its size is not valid");
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 && bitCount != 32)
        fail("it uses " + std::to_string(bitCount) + " bits per pixel");
    if (bitsAt < 14 + headerSize || bitsAt >= b.size()) fail("its pixel data lie outside the file");
    bool uncompressed = compression == 0 || compression == 3;
    // Rows are padded to multiples of 4 bytes: 10 pixels of 24 bits need 30 bytes and take (240 +
    // 31) / 32 * 4 = 32.
    uint64_t rowBytes = (uint64_t(width) * bitCount + 31) / 32 * 4;
    // Only for these two kinds does the size follow from the dimensions, so others are not checked
    // for length.
    if (uncompressed && rowBytes * uint64_t(height) > b.size() - bitsAt) fail("its pixel data are cut short");
    width_ = int(width);
    height_ = int(height);
}

// Picks the image with the lowest rank; on a tie the earlier one stays. For size 32 at 32 bits, a
// width of 32 ranks -32, 48 ranks 16 * 64 - 32 = 992, and 16 ranks 1016 * 64 - 32 = 64992. The
// factor 64 lets colour depth decide only between equal sizes, as long as depths stay below 64.
const Picture::IconImage& Picture::BestIcon(int size) const {
    const IconImage* best = nullptr;
    auto rank = [size](const IconImage& image) {
        // Lower is better: exact size, then larger sizes by distance, then smaller.
        int distance = image.Width - size;
        int sizeRank = distance == 0 ? 0 : distance > 0 ? distance : 1000 - distance;
        return sizeRank * 64 - image.BitCount;
    };
    for (const IconImage& image : icons_)
        if (!best || rank(image) < rank(*best)) best = &image;
    return *best;
}

}  // namespace ui
