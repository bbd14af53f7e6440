/*
 * Keeps a position inside a range and reports a change only when the whole percentage moves. The
 * setters read the old percentage first and leave clamping, comparing and notifying to Reposition.
 */
#include "ui/gauge.h"

#include <algorithm>

#include "ui/form.h"

namespace ui {

Gauge::Gauge(Form& owner) : Control(owner, ControlKind::Gauge, {100, 100}) { CreatePeer(); }

int Gauge::PercentDone() const {
    int64_t range = max_ - min_;
    if (range <= 0) return 0;
    return int((progress_ - min_) * 100 / range);
}

void Gauge::SetMinValue(int64_t value) {
    int shownBefore = PercentDone();
    min_ = value;
    // Reposition's clamp needs min_ no higher than max_, so the other bound follows: a minimum of
    // 150 set on 0 to 100 gives 150 to 150, shown as 0%.
    max_ = std::max(max_, min_);
    Reposition(progress_, shownBefore);
}

void Gauge::SetMaxValue(int64_t value) {
    int shownBefore = PercentDone();
    max_ = value;
    min_ = std::min(min_, max_);
    Reposition(progress_, shownBefore);
}

void Gauge::SetProgress(int64_t value) { Reposition(value, PercentDone()); }

void Gauge::Reposition(int64_t value, int shownBefore) {
    progress_ = std::clamp(value, min_, max_);
    if (PercentDone() == shownBefore) return;
    Changed(Property::Value);
    Repaint();
}
void Gauge::SetForeColor(ui::Color color) {
    if (color == foreColor_) return;
    foreColor_ = color;
    Changed(Property::Appearance);
}

void Gauge::SetBackColor(ui::Color color) {
    if (color == backColor_) return;
    backColor_ = color;
    Changed(Property::Appearance);
}

}  // namespace ui
