// A push button. A button with a glyph shows the glyph instead of its
// caption (the caption stays its window text, for screen readers).
#pragma once
#include "ui/bitmap.h"
#include "ui/control.h"

namespace ui {

class Button : public Control {
public:
    explicit Button(Form& owner);

    // Enter presses the first visible, enabled default button (unless another
    // button has the focus); Escape the first cancel button.
    bool Default() const { return default_; }
    void SetDefault(bool isDefault);
    bool Cancel() const { return cancel_; }
    void SetCancel(bool isCancel) { cancel_ = isCancel; }
    const Bitmap& Glyph() const { return glyph_; }
    void SetGlyph(Bitmap glyph);
    // A click sets the form's modal result to this (mrNone: leaves it).
    ui::ModalResult ModalResult() const { return modalResult_; }
    void SetModalResult(ui::ModalResult result) { modalResult_ = result; }

    void Click() override;

private:
    bool default_ = false;
    bool cancel_ = false;
    ui::ModalResult modalResult_ = mrNone;
    Bitmap glyph_;
};

}  // namespace ui
