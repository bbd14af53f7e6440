// Pictures of one size, addressed by index: a tree view's node images and its
// state images.
#pragma once
#include <vector>

#include "ui/bitmap.h"

namespace ui {

class ImageList {
public:
    ImageList(int width, int height);

    // Returns the index of the new image; it must have the list's size.
    int Add(Bitmap image);
    int Count() const { return int(images_.size()); }
    const Bitmap& operator[](int index) const;
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    int width_;
    int height_;
    std::vector<Bitmap> images_;
};

}  // namespace ui
