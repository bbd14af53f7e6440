#include "ui/image_list.h"

#include <stdexcept>
#include <string>

#include "base/errors.h"

namespace ui {

ImageList::ImageList(int width, int height) : width_(width), height_(height) {}

int ImageList::Add(Bitmap image) {
    if (image.Width() != width_ || image.Height() != height_)
        throw std::invalid_argument("an image of " + std::to_string(image.Width()) + " x " +
                                    std::to_string(image.Height()) + " does not fit a list of " +
                                    std::to_string(width_) + " x " + std::to_string(height_));
    images_.push_back(std::move(image));
    drawings_.emplace_back();
    return Count() - 1;
}

int ImageList::Add(Drawing drawing) {
    Add(drawing(width_, height_));
    drawings_.back() = std::move(drawing);
    return Count() - 1;
}

Bitmap ImageList::DrawnAt(int index, int width, int height) const {
    const Bitmap& designed = (*this)[index];
    if (width == width_ && height == height_) return designed;
    const Drawing& drawing = drawings_[size_t(index)];
    if (!drawing) return designed.Resized(width, height);
    Bitmap drawn = drawing(width, height);
    if (drawn.Width() != width || drawn.Height() != height)
        throw std::invalid_argument("an image drawn at " + std::to_string(width) + " x " + std::to_string(height) +
                                    " came out " + std::to_string(drawn.Width()) + " x " +
                                    std::to_string(drawn.Height()));
    return drawn;
}

const Bitmap& ImageList::operator[](int index) const {
    // Tested while still signed; a negative index would become a huge size_t.
    if (index < 0 || index >= Count()) throw base::EListError(index);
    return images_[size_t(index)];
}

}  // namespace ui
