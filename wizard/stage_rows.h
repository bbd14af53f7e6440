// The progress rows of a running installation: each a caption sized to its
// text with a gauge below it, stacked from the top of LabelIdentity down.
// While the installation runs on this thread, every change a row shows also
// lets the window paint and be moved (Application::ProcessPaintMessages),
// so that a large file extracting in 64 KiB chunks does not freeze it; the
// user's input stays out until the installation has ended.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/ui.h"
#include "ui/form.h"
#include "ui/gauge.h"
#include "ui/label.h"

namespace wizard {

class StageRows {
public:
    // Rows begin at `top`.
    StageRows(ui::Form& window, int top);
    ~StageRows();
    StageRows(const StageRows&) = delete;
    StageRows& operator=(const StageRows&) = delete;

    // The label at (7, StageTop), repainted at once; the gauge right below
    // it, as wide as the client area less 7 pixels on each side and 7 pixels
    // higher than the label; the next row 7 pixels below the gauge.
    engine::ProgressRow& AddStageRow(const std::string& caption);
    // The last row first; the next row begins at the top again.
    void RemoveStageRows();

    int StageTop() const { return stageTop_; }
    size_t Count() const { return rows_.size(); }

private:
    class Row;

    ui::Form& window_;
    int firstTop_;
    int stageTop_;
    std::vector<std::unique_ptr<Row>> rows_;
};

}  // namespace wizard
