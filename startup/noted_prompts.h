// The installation's questions and errors as the diagnostic log sees them:
// wraps what shows them (the wizard's boxes, or the silent run's answers)
// and notes each question with its answer and each error.
#pragma once
#include "engine/decision_log.h"
#include "engine/core/ui.h"

namespace startup {

class NotedPrompts : public engine::InstallationUi {
public:
    NotedPrompts(engine::InstallationUi& shown, engine::DecisionLog& log) : shown_(shown), log_(log) {}

    bool AskYesNo(const std::string& title, const std::string& text) override;
    void ShowError(const std::string& title, const std::string& text) override;
    engine::ProgressRow& AddStageRow(const std::string& caption) override { return shown_.AddStageRow(caption); }
    void RemoveStageRows() override { shown_.RemoveStageRows(); }
    void Repaint() override { shown_.Repaint(); }

private:
    engine::InstallationUi& shown_;
    engine::DecisionLog& log_;
};

}  // namespace startup
