// What a silent installation shows: nothing. Every question after an error
// is answered No, which ends the stage it happened in as it would in the
// wizard, and the run then exits as failed; errors and progress go nowhere
// but to the diagnostic log, when there is one.
#pragma once
#include <deque>
#include <functional>
#include <string>

#include "engine/ui.h"

namespace startup {

class SilentInstallationUi : public engine::InstallationUi {
public:
    using Note = std::function<void(const std::string& line)>;
    explicit SilentInstallationUi(Note note) : note_(std::move(note)) {}

    bool AskYesNo(const std::string& title, const std::string& text) override;
    void ShowError(const std::string& title, const std::string& text) override;
    engine::ProgressRow& AddStageRow(const std::string& caption) override;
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

    Note note_;
    std::deque<Row> rows_;
};

}  // namespace startup
