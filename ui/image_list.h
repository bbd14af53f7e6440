// Pictures of one size, addressed by index: a tree view's node images and its
// state images. The size is in units of 96 dpi; a window of another dpi
// shows each image at its own size in pixels (DrawnAt): an image drawn in
// code is drawn again at that size, a bitmap is resized.
#pragma once
#include <functional>
#include <vector>

#include "ui/bitmap.h"

namespace ui {

class ImageList {
public:
    ImageList(int width, int height);

    // Draws an image at the size asked for.
    using Drawing = std::function<Bitmap(int width, int height)>;

    // Returns the index of the new image; it must have the list's size.
    int Add(Bitmap image);
    // The same for an image drawn in code; it must draw at the size asked.
    int Add(Drawing drawing);
    int Count() const { return int(images_.size()); }
    // The image at the list's size.
    const Bitmap& operator[](int index) const;
    // The image at `width` x `height` pixels.
    Bitmap DrawnAt(int index, int width, int height) const;
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    int width_;
    int height_;
    std::vector<Bitmap> images_;
    std::vector<Drawing> drawings_;  // an empty one for a bitmap
};

}  // namespace ui
