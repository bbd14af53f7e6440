/*
 * Keeps the checked state and reports each change of it as a click.
 */
#include "ui/check_box.h"

#include "ui/form.h"

namespace ui {

CheckBox::CheckBox(Form& owner) : Control(owner, ControlKind::CheckBox, {97, 17}) { CreatePeer(); }

void CheckBox::SetChecked(bool checked) {
    if (checked == checked_) return;
    checked_ = checked;
    Changed(Property::Value);
    // Comes last, so OnClick already sees the new state.
    Click();
}

}  // namespace ui
