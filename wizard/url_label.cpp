#include "wizard/url_label.h"

#include "ui/form.h"

namespace wizard {

TURLLabel::TURLLabel(ui::Form& owner, platform::ShellOpen& shell, WindowHandleOf handleOf)
    : Label(owner), shell_(shell), handleOf_(std::move(handleOf)) {
    SetCaption("Click me!");
    SetCursor(ui::crHandPoint);
    savedColor_ = Font().Color;
}

void TURLLabel::MouseEnter() {
    savedColor_ = Font().Color;
    SetFontColor(pressed_ ? colorClick_ : colorMoveOver_);
}

void TURLLabel::MouseLeave() { SetFontColor(savedColor_); }

void TURLLabel::MouseDown(ui::MouseButton, ui::ShiftState, int, int) {
    pressed_ = true;
    SetFontColor(colorClick_);
}

void TURLLabel::MouseUp(ui::MouseButton, ui::ShiftState, int x, int y) {
    // The right and bottom edges still count as inside.
    bool outside = x < 0 || y < 0 || y > Height() || x > Width();
    if (outside) {
        SetFontColor(savedColor_);
    } else {
        if (pressed_) OpenTarget();
        SetFontColor(colorMoveOver_);
    }
    pressed_ = false;
}

void TURLLabel::SetFontColor(ui::Color color) {
    ui::Font font = Font();
    font.Color = color;
    SetFont(font);
}

// Whether the system could open it is not checked: there is nothing the
// setup would do about it.
void TURLLabel::OpenTarget() {
    platform::OpenRequest request;
    request.Verb = "open";
    request.Target = url_.empty() ? Caption() : url_;
    request.Owner = handleOf_ ? handleOf_(Owner()) : 0;
    (void)shell_.Open(request);
}

}  // namespace wizard
