/*
 * Keeps a push button's settings and tells the peer of those that show; a click also hands the
 * button's modal result to the form.
 */
#include "ui/button.h"

#include "ui/form.h"

namespace ui {

Button::Button(Form& owner) : Control(owner, ControlKind::Button, {75, 25}) { CreatePeer(); }

void Button::SetDefault(bool isDefault) {
    if (isDefault == default_) return;
    default_ = isDefault;
    Changed(Property::Appearance);
}

void Button::Click() {
    Control::Click();
    // Read after OnClick has run, so a result set by the handler counts for this same click.
    if (modalResult_ != mrNone) Owner().SetModalResult(modalResult_);
}

void Button::SetGlyph(Bitmap glyph) {
    glyph_ = std::move(glyph);
    Changed(Property::Picture);
}

}  // namespace ui
