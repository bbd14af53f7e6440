/*
 * Holds a shared picture and its display settings, reporting changes through the control base.
 */
#include "ui/image.h"

#include "ui/form.h"

namespace ui {

Image::Image(Form& owner) : Control(owner, ControlKind::Image, {105, 105}) { CreatePeer(); }

void Image::SetPicture(std::shared_ptr<const ui::Picture> picture) {
    picture_ = std::move(picture);
    // The size is adjusted before the picture change is reported.
    AdjustSize();
    Changed(Property::Picture);
}

void Image::SetTransparent(bool transparent) {
    if (transparent == transparent_) return;
    transparent_ = transparent;
    Changed(Property::Appearance);
}

void Image::SetAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    AdjustSize();
}

// Without a picture the control keeps its present size.
void Image::AdjustSize() {
    if (autoSize_ && picture_) SetBounds(Left(), Top(), picture_->Width(), picture_->Height());
}

}  // namespace ui
