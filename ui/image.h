// Shows a picture (an icon or a bitmap) at its own size from the top-left
// corner. Icons are always drawn transparent; a bitmap is when Transparent is
// set, its bottom-left pixel giving the transparent colour.
#pragma once
#include <memory>

#include "ui/control.h"
#include "ui/picture.h"

namespace ui {

class Image : public Control {
public:
    explicit Image(Form& owner);

    const std::shared_ptr<const ui::Picture>& Picture() const { return picture_; }
    void SetPicture(std::shared_ptr<const ui::Picture> picture);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool transparent);
    // The control takes the picture's size whenever it gets one.
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize);

protected:
    void AdjustSize() override;

private:
    std::shared_ptr<const ui::Picture> picture_;
    bool transparent_ = false;
    bool autoSize_ = false;
};

}  // namespace ui
