// What a silent installation shows: nothing. Every question after an error
// is answered No, which ends the stage it happened in as it would in the
// wizard, and the run then exits as failed.
#pragma once
#include <deque>
#include <string>

#include "engine/core/ui.h"

namespace startup {

class SilentInstallationUi : public engine::InstallationUi {
public:
    bool AskYesNo(const std::string&, const std::string&) override { return false; }
    void ShowError(const std::string&, const std::string&) override {}
    engine::ProgressRow& AddStageRow(const std::string&) override { return rows_.emplace_back(); }
    void RemoveStageRows() override { rows_.clear(); }
    void Repaint() override {}

private:
    class Row : public engine::ProgressRow {
    public:
        void SetCaption(const std::string&) override {}
        void SetMaximum(int64_t) override {}
        void SetPosition(int64_t position) override { position_ = position; }
        int64_t Position() const override { return position_; }

    private:
        int64_t position_ = 0;
    };

    std::deque<Row> rows_;
};

}  // namespace startup
