// A picture file as an image control or a window shows it: an icon (.ico) or a
// bitmap (.bmp), taken from its bytes and checked when it is loaded, so that a
// damaged file fails here, with its name, and not later while painting.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/errors.h"

namespace ui {

class EInvalidGraphic : public base::Exception {
public:
    using Exception::Exception;
};

enum PictureKind { pkIcon, pkBitmap };

class Picture {
public:
    // One image of an icon file.
    struct IconImage {
        int Width = 0;
        int Height = 0;
        int BitCount = 0;
        uint32_t Offset = 0;  // of its data in the file
        uint32_t Length = 0;
    };

    // Throws EInvalidGraphic naming `name` when the bytes are neither.
    static std::shared_ptr<const Picture> Load(std::string name, std::string bytes);

    PictureKind Kind() const { return kind_; }
    const std::string& Name() const { return name_; }
    const std::string& Bytes() const { return bytes_; }
    // The size the picture is shown at: a bitmap's own, an icon's image
    // nearest to 32 x 32.
    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<IconImage>& IconImages() const { return icons_; }
    // The icon image that suits `size` best: that size exactly (most colours
    // first), else the nearest larger one, else the largest.
    const IconImage& BestIcon(int size) const;

private:
    Picture() = default;
    void ReadIcon();
    void ReadBitmap();

    PictureKind kind_ = pkIcon;
    std::string name_;
    std::string bytes_;
    int width_ = 0;
    int height_ = 0;
    std::vector<IconImage> icons_;
};

}  // namespace ui
