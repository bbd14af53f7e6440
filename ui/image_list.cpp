/*
 * Stores bitmaps of one fixed size and checks both what is added and each index asked for. Images
 * are only appended, so an index once returned stays valid.
 */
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
    return Count() - 1;
}

const Bitmap& ImageList::operator[](int index) const {
    // Tested while still signed; a negative index would become a huge size_t.
    if (index < 0 || index >= Count()) throw base::EListError(index);
    return images_[size_t(index)];
}

}  // namespace ui
