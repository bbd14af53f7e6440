// A check box. A change of Checked, by the user or by the program, runs Click
// (and so OnClick), as the toolkit's check boxes do.
#pragma once
#include "ui/control.h"

namespace ui {

class CheckBox : public Control {
public:
    explicit CheckBox(Form& owner);

    bool Checked() const { return checked_; }
    void SetChecked(bool checked);

private:
    bool checked_ = false;
};

}  // namespace ui
