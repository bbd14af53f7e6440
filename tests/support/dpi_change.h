// A window moved to a monitor of another dpi, as the system tells it: on
// Windows WM_DPICHANGED with the suggested rectangle, sent to the form's
// window; natively the headless backend's dpi change. And the height in
// pixels of a line in the font a control shows its text in (the window's
// own font on Windows; natively the headless metric's line).
#pragma once
#include "ui/control.h"
#include "ui/form.h"

namespace test_support {

void MoveToDpi(ui::Form& form, ui::Dpi dpi);
int ShownFontHeight(const ui::Control& control);

}  // namespace test_support
