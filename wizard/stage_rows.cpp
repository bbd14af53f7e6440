#include "wizard/stage_rows.h"

#include "ui/application.h"

namespace wizard {

// Keeps the position as the installation counts it; the gauge shows it
// within its range.
class StageRows::Row : public engine::ProgressRow {
public:
    Row(ui::Label& label, ui::Gauge& gauge) : Label(label), Gauge(gauge) {}

    void SetCaption(const std::string& caption) override {
        Label.SetCaption(caption);
        Label.Repaint();
        Label.App().ProcessPaintMessages();
    }
    void SetMaximum(int64_t maximum) override { Gauge.SetMaxValue(maximum); }
    void SetPosition(int64_t position) override {
        position_ = position;
        Gauge.SetProgress(position);
        Gauge.App().ProcessPaintMessages();
    }
    int64_t Position() const override { return position_; }

    ui::Label& Label;
    ui::Gauge& Gauge;

private:
    int64_t position_ = 0;
};

StageRows::StageRows(ui::Form& window, int top) : window_(window), firstTop_(top), stageTop_(top) {}

StageRows::~StageRows() { RemoveStageRows(); }

engine::ProgressRow& StageRows::AddStageRow(const std::string& caption) {
    ui::Label& label = window_.Add<ui::Label>();
    label.SetTransparent(true);
    label.SetBounds(7, stageTop_, label.Width(), label.Height());
    label.SetCaption(caption);
    label.Repaint();
    int h = label.Height();
    stageTop_ += h;
    ui::Gauge& gauge = window_.Add<ui::Gauge>();
    gauge.SetBounds(7, stageTop_, window_.ClientWidth() - 14, h + 7);
    stageTop_ += h + 14;
    rows_.push_back(std::make_unique<Row>(label, gauge));
    return *rows_.back();
}

void StageRows::RemoveStageRows() {
    while (!rows_.empty()) {
        Row& row = *rows_.back();
        window_.Free(row.Gauge);
        window_.Free(row.Label);
        rows_.pop_back();
    }
    stageTop_ = firstTop_;
}

}  // namespace wizard
