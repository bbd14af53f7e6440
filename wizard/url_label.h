// A label that acts as a web link: its text turns ColorMoveOver under the
// mouse pointer and ColorClick while a button is held down on it, the
// pointer is a hand, and releasing the button over it asks the system to
// open URL (or, when URL is empty, the caption). The label's own mouse
// handlers (OnMouseDown, OnMouseUp) are not called.
#pragma once
#include <string>

#include "platform/shell_open.h"
#include "ui/label.h"
#include "wizard/window_handle.h"

namespace wizard {

class TURLLabel : public ui::Label {
public:
    TURLLabel(ui::Form& owner, platform::ShellOpen& shell, WindowHandleOf handleOf);

    const std::string& URL() const { return url_; }
    void SetURL(std::string url) { url_ = std::move(url); }
    ui::Color ColorMoveOver() const { return colorMoveOver_; }
    void SetColorMoveOver(ui::Color color) { colorMoveOver_ = color; }
    ui::Color ColorClick() const { return colorClick_; }
    void SetColorClick(ui::Color color) { colorClick_ = color; }

    void MouseEnter() override;
    void MouseLeave() override;
    void MouseDown(ui::MouseButton button, ui::ShiftState shift, int x, int y) override;
    void MouseUp(ui::MouseButton button, ui::ShiftState shift, int x, int y) override;

private:
    void SetFontColor(ui::Color color);
    void OpenTarget();

    platform::ShellOpen& shell_;
    WindowHandleOf handleOf_;
    std::string url_ = "https://www.example.com/";
    ui::Color colorMoveOver_ = 0xFF0000;  // blue
    ui::Color colorClick_ = 0x0000FF;     // red
    ui::Color savedColor_ = ui::clWindowText;
    bool pressed_ = false;
};

}  // namespace wizard
