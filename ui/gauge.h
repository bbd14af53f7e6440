// A horizontal bar filled from the left, with a single border and its
// percentage as text in the middle. The position is kept within MinValue and
// MaxValue; the bar repaints at once whenever the percentage it shows changes.
#pragma once
#include <cstdint>
#include <string>

#include "ui/control.h"

namespace ui {

class Gauge : public Control {
public:
    explicit Gauge(Form& owner);

    int64_t MinValue() const { return min_; }
    int64_t MaxValue() const { return max_; }
    int64_t Progress() const { return progress_; }
    void SetMinValue(int64_t value);
    void SetMaxValue(int64_t value);
    void SetProgress(int64_t value);
    void AddProgress(int64_t delta) { SetProgress(progress_ + delta); }
    // 0 to 100; 0 when the range is empty.
    int PercentDone() const;
    std::string PercentText() const { return std::to_string(PercentDone()) + "%"; }

    ui::Color ForeColor() const { return foreColor_; }
    ui::Color BackColor() const { return backColor_; }
    void SetForeColor(ui::Color color);
    void SetBackColor(ui::Color color);

private:
    void Reposition(int64_t value, int shownBefore);

    int64_t min_ = 0;
    int64_t max_ = 100;
    int64_t progress_ = 0;
    ui::Color foreColor_ = clActiveCaption;
    ui::Color backColor_ = clWindow;
};

}  // namespace ui
