/*
 * Collects progress reports in rows and copies them to labels and gauges only when a paint
 * happens. A report reaches its Row, which stores it and asks StageRows to paint; StageRows
 * consults the shared pacer, shows all rows and then lets the window paint. References from
 * AddStageRow stay good while further rows are added, but end with RemoveStageRows.
 */
#include "wizard/stage_rows.h"

#include "ui/application.h"

namespace wizard {

// Keeps the caption and the position as the installation gives them; the
// label and the gauge take them when the rows paint.
class StageRows::Row : public engine::ProgressRow {
public:
    Row(StageRows& rows, ui::Label& label, ui::Gauge& gauge)
        : Label(label), Gauge(gauge), rows_(rows), caption_(label.Caption()) {}

    void SetCaption(const std::string& caption) override {
        caption_ = caption;
        rows_.PaintWhenDue();
    }
    void SetMaximum(int64_t maximum) override {
        maximum_ = maximum;
        Gauge.SetMaxValue(maximum);
    }
    void SetPosition(int64_t position) override {
        position_ = position;
        // Reaching the maximum paints once without waiting. With maximum 100 and 40 last shown,
        // position 100 paints now; a repeated 100 finds 100 already shown and is paced.
        if (position_ >= maximum_ && shownPosition_ < maximum_) rows_.PaintNow();
        else rows_.PaintWhenDue();
    }
    int64_t Position() const override { return position_; }

    void Show() {
        if (Label.Caption() != caption_) {
            Label.SetCaption(caption_);
            // At once: the label has just been resized over its neighbours,
            // and must be drawn after them.
            Label.Repaint();
        }
        Gauge.SetProgress(position_);
        shownPosition_ = position_;
    }

    ui::Label& Label;
    ui::Gauge& Gauge;

private:
    StageRows& rows_;
    std::string caption_;
    int64_t maximum_ = 0;
    int64_t position_ = 0;
    int64_t shownPosition_ = 0;
};

StageRows::StageRows(ui::Form& window, int top, PaintPacer::Clock clock)
    : window_(window), pacer_(window.App(), std::move(clock)), firstTop_(top), stageTop_(top) {}

StageRows::~StageRows() { RemoveStageRows(); }

engine::ProgressRow& StageRows::AddStageRow(const std::string& caption) {
    if (!rows_.empty()) PaintNow();
    ui::Label& label = window_.Add<ui::Label>();
    label.SetTransparent(true);
    label.SetBounds(7, stageTop_, label.Width(), label.Height());
    label.SetCaption(caption);
    label.Repaint();
    // Read after the caption has sized the label. A height of 13 gives a gauge 20 high and puts
    // the next row 40 pixels below this one.
    int h = label.Height();
    stageTop_ += h;
    ui::Gauge& gauge = window_.Add<ui::Gauge>();
    gauge.SetBounds(7, stageTop_, window_.ClientWidth() - 14, h + 7);
    stageTop_ += h + 14;
    rows_.push_back(std::make_unique<Row>(*this, label, gauge));
    return *rows_.back();
}

void StageRows::RemoveStageRows() {
    while (!rows_.empty()) {
        Row& row = *rows_.back();
        // The row only refers to its controls, so they are freed through the window before the row
        // itself goes.
        window_.Free(row.Gauge);
        window_.Free(row.Label);
        rows_.pop_back();
    }
    stageTop_ = firstTop_;
}

void StageRows::PaintWhenDue() {
    if (pacer_.Due()) PaintNow();
}

void StageRows::PaintNow() {
    for (auto& row : rows_) row->Show();
    pacer_.Paint();
}

}  // namespace wizard
