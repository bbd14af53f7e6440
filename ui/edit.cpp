#include "ui/edit.h"

#include <algorithm>
#include <utility>

#include "base/lines.h"
#include "ui/application.h"
#include "ui/form.h"
#include "ui/text_layout.h"

namespace ui {

Edit::Edit(Form& owner) : Edit(owner, ControlKind::Edit, {121, 21}) {
    // Sized before the peer is made, so the peer starts with the final height.
    AdjustSize();
    CreatePeer();
}

// Makes no peer: the constructor that calls this one does so once its own defaults are set.
Edit::Edit(Form& owner, ControlKind kind, Size initialSize) : Control(owner, kind, initialSize) {}

void Edit::SetReadOnly(bool readOnly) {
    if (readOnly == readOnly_) return;
    readOnly_ = readOnly;
    Changed(Property::Appearance);
}

void Edit::SetMaxLength(int maxLength) {
    if (maxLength == maxLength_) return;
    maxLength_ = maxLength;
    Changed(Property::Appearance);
}

void Edit::SetAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    AdjustSize();
}

void Edit::Change() {
    if (OnChange) OnChange(*this);
}

void Edit::CaptionChanged() {
    outsideCodePage_ = std::exchange(typedOutsideCodePage_, false);
    Change();
}

void Edit::TextTypedByUser(std::string text, bool outsideCodePage) {
    if (text == Text()) {
        outsideCodePage_ = outsideCodePage;
        return;
    }
    typedOutsideCodePage_ = outsideCodePage;
    CaptionChangedByUser(std::move(text));
}

void Edit::AdjustSize() {
    if (!autoSize_ || Kind() != ControlKind::Edit) return;
    Dpi dpi = Owner().Dpi();
    int line = MeasureCaption(App().GetBackend(), Font(), "", false, dpi).Height;
    if (dpi.Value() == kDesignDpi) {
        SetHeight(line + 8);
        return;
    }
    // Fonts grow in steps of their own with the dpi (a bitmap font jumps
    // to its next size): an edit keeps the height the design gives a line
    // of its size in points (1.6 pixels a point at 96 dpi: 13 for 8 points),
    // scaled, so that rows of edits stand at their designed places; it is
    // higher only where that would not hold its line and its frame.
    int designed = (Font().Size * 16 + 5) / 10 + 8;
    int needed = dpi.UnscaleUp(dpi.Scale(line) + 6);
    SetHeight(std::max(designed, needed));
}

Memo::Memo(Form& owner) : Edit(owner, ControlKind::Memo, {185, 89}) {
    SetAutoSize(false);
    CreatePeer();
}

void Memo::SetWantReturns(bool want) {
    if (want == wantReturns_) return;
    wantReturns_ = want;
    Changed(Property::Appearance);
}

void Memo::SetScrollBars(ui::ScrollBars bars) {
    if (bars == scrollBars_) return;
    scrollBars_ = bars;
    Changed(Property::Appearance);
}

std::vector<std::string> Memo::Lines() const { return base::SplitLines(Text()); }

}  // namespace ui
