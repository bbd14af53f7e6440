// Text the user can type: a one-line edit, and the multi-line memo.
// OnChange runs whenever the text changes, typed or set by the program.
#pragma once
#include <string>
#include <vector>

#include "ui/control.h"

namespace ui {

enum ScrollBars { ssNone, ssVertical };

class Edit : public Control {
public:
    explicit Edit(Form& owner);

    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly);
    // At most this many characters may be typed; 0: no limit.
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int maxLength);
    // A one-line edit is as high as its font needs (the line plus 8 pixels).
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize);

    NotifyEvent OnChange;
    virtual void Change();

    // The text the user typed holds characters outside the code page, which
    // Text() shows as "?" (a full path that exists comes by its short name
    // instead, and does not count). The program's own SetCaption clears it.
    bool TextOutsideCodePage() const { return outsideCodePage_; }
    // What the backend reports of the user's typing.
    void TextTypedByUser(std::string text, bool outsideCodePage);

protected:
    Edit(Form& owner, ControlKind kind, Size initialSize);
    void AdjustSize() override;
    void CaptionChanged() override;

private:
    bool outsideCodePage_ = false;
    bool typedOutsideCodePage_ = false;
    bool readOnly_ = false;
    int maxLength_ = 0;
    bool autoSize_ = true;
};

class Memo : public Edit {
public:
    explicit Memo(Form& owner);

    // When clear, Enter is not taken by the memo: it presses the default button.
    bool WantReturns() const { return wantReturns_; }
    void SetWantReturns(bool want);
    ui::ScrollBars ScrollBars() const { return scrollBars_; }
    void SetScrollBars(ui::ScrollBars bars);
    std::vector<std::string> Lines() const;

private:
    bool wantReturns_ = true;
    ui::ScrollBars scrollBars_ = ssNone;
};

}  // namespace ui
