/*
 * Changes a form's DPI through the headless backend, throwing std::bad_cast if another backend is
 * in use, and computes font heights from the owner's DPI.
 */
#include "tests/support/dpi_change.h"

#include "ui/application.h"
#include "ui/headless/headless_backend.h"
#include "ui/headless/text_metric.h"

namespace test_support {

void MoveToDpi(ui::Form& form, ui::Dpi dpi) {
    dynamic_cast<ui::headless::HeadlessBackend&>(form.App().GetBackend()).ChangeDpi(form, dpi);
}

int ShownFontHeight(const ui::Control& control) {
    return ui::headless::LineHeight(control.Font(), control.Owner().Dpi());
}

}  // namespace test_support
