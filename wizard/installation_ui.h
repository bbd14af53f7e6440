// What the installation shows, on the wizard's window: its error prompts and
// final message as message boxes owned by the window, and its progress rows.
#pragma once
#include "engine/ui.h"
#include "wizard/main_window.h"
#include "wizard/stage_rows.h"

namespace wizard {

class WizardInstallationUi : public engine::InstallationUi {
public:
    explicit WizardInstallationUi(MainWindow& window) : window_(window), rows_(window, window.LabelIdentity.Top()) {}

    bool AskYesNo(const std::string& title, const std::string& text) override;
    void ShowError(const std::string& title, const std::string& text) override;
    engine::ProgressRow& AddStageRow(const std::string& caption) override { return rows_.AddStageRow(caption); }
    void RemoveStageRows() override { rows_.RemoveStageRows(); }
    // Paints the window now and lets the system paint whatever else waits.
    void Repaint() override;

private:
    MainWindow& window_;
    StageRows rows_;
};

}  // namespace wizard
