// A line (or block) of text. By default it sizes itself to its caption in its
// font; an empty caption keeps the height of one line.
#pragma once
#include "ui/control.h"

namespace ui {

enum Alignment { taLeftJustify, taCenter, taRightJustify };

class Label : public Control {
public:
    explicit Label(Form& owner);

    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize);
    // Long lines break at blanks within the width (the size stays as set).
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool wordWrap);
    ui::Alignment Alignment() const { return alignment_; }
    void SetAlignment(ui::Alignment alignment);
    // The form's background shows through around the text.
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool transparent);
    // "&" marks an accelerator ("&&" shows one "&"); when clear it shows as is.
    bool ShowAccelChar() const { return showAccelChar_; }
    void SetShowAccelChar(bool show);
    // The control the accelerator moves the focus to.
    Control* FocusControl() const { return focusControl_; }
    void SetFocusControl(Control* control);

protected:
    void AdjustSize() override;

private:
    friend class Form;
    bool autoSize_ = true;
    bool wordWrap_ = false;
    ui::Alignment alignment_ = taLeftJustify;
    bool transparent_ = false;
    bool showAccelChar_ = true;
    Control* focusControl_ = nullptr;
};

}  // namespace ui
