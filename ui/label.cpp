#include "ui/label.h"

#include "ui/application.h"
#include "ui/form.h"
#include "ui/text_layout.h"

namespace ui {

Label::Label(Form& owner) : Control(owner, ControlKind::Label, {65, 13}) {
    // Measured first, so the peer is created with the final size.
    AdjustSize();
    CreatePeer();
}

void Label::SetAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    AdjustSize();
}

void Label::SetWordWrap(bool wordWrap) {
    if (wordWrap == wordWrap_) return;
    wordWrap_ = wordWrap;
    Changed(Property::Appearance);
}

void Label::SetAlignment(ui::Alignment alignment) {
    if (alignment == alignment_) return;
    alignment_ = alignment;
    Changed(Property::Appearance);
}

void Label::SetTransparent(bool transparent) {
    if (transparent == transparent_) return;
    transparent_ = transparent;
    Changed(Property::Appearance);
}

void Label::SetShowAccelChar(bool show) {
    if (show == showAccelChar_) return;
    showAccelChar_ = show;
    Changed(Property::Appearance);
    // The flag takes part in measuring the caption, so the size may change with it.
    AdjustSize();
}

void Label::SetFocusControl(Control* control) {
    focusControl_ = control;
    // The new control is stored first, so the form can already see it while restacking.
    Owner().Restack(*this);
}

void Label::AdjustSize() {
    if (!autoSize_) return;
    Size size = MeasureCaption(App().GetBackend(), Font(), Caption(), showAccelChar_, Owner().Dpi());
    SetBounds(Left(), Top(), size.Width, size.Height);
}

}  // namespace ui
