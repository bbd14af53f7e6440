// The progress rows of a running installation: each a caption sized to its
// text with a gauge below it, stacked from the top of LabelIdentity down.
// While the installation runs on this thread, the rows let the window paint
// and be moved (Application::ProcessPaintMessages), so that a large file
// extracting in 64 KiB chunks does not freeze it; the user's input stays out
// until the installation has ended.
//
// A row keeps what it was told and shows it when a paint is due (see
// PaintPacer): a caption or position that is replaced before then is never
// drawn at all. A row that reaches its maximum, a new row and every
// PaintNow show the latest state at once.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ui.h"
#include "ui/form.h"
#include "ui/gauge.h"
#include "ui/label.h"
#include "wizard/paint_pacer.h"

namespace wizard {

class StageRows {
public:
    // Rows begin at `top`.
    StageRows(ui::Form& window, int top, PaintPacer::Clock clock = nullptr);
    ~StageRows();
    StageRows(const StageRows&) = delete;
    StageRows& operator=(const StageRows&) = delete;

    // The label at (7, StageTop), repainted at once; the gauge right below
    // it, as wide as the client area less 7 pixels on each side and 7 pixels
    // higher than the label; the next row 7 pixels below the gauge. The rows
    // before it show their last state first.
    engine::ProgressRow& AddStageRow(const std::string& caption);
    // The last row first; the next row begins at the top again.
    void RemoveStageRows();

    // Shows every row's latest state and paints, when a paint is due.
    void PaintWhenDue();
    // The same, now (before a message box covers the work).
    void PaintNow();

    int StageTop() const { return stageTop_; }
    size_t Count() const { return rows_.size(); }

private:
    class Row;

    ui::Form& window_;
    PaintPacer pacer_;
    int firstTop_;
    int stageTop_;
    std::vector<std::unique_ptr<Row>> rows_;
};

}  // namespace wizard
