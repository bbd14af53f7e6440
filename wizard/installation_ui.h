// What the installation shows, on the wizard's window: its error prompts and
// final message as message boxes owned by the window, and its progress rows.
#pragma once
#include "engine/core/ui.h"
#include "wizard/main_window.h"
#include "wizard/stage_rows.h"

namespace wizard {

class WizardInstallationUi : public engine::InstallationUi {
public:
    explicit WizardInstallationUi(MainWindow& window, PaintPacer::Clock clock = nullptr)
        : window_(window), rows_(window, window.LabelIdentity.Top(), std::move(clock)) {}

    // Both show the rows' latest state first.
    bool AskYesNo(const std::string& title, const std::string& text) override;
    void ShowError(const std::string& title, const std::string& text) override;
    engine::ProgressRow& AddStageRow(const std::string& caption) override { return rows_.AddStageRow(caption); }
    void RemoveStageRows() override { rows_.RemoveStageRows(); }
    // Lets the windows paint what changed, when a paint is due (StageRows):
    // the background window too, where something uncovered it.
    void Repaint() override { rows_.PaintWhenDue(); }
    // Shows the rows' latest state now: for any other box that interrupts
    // the installation (the volume prompt).
    void PaintNow() { rows_.PaintNow(); }

private:
    MainWindow& window_;
    StageRows rows_;
};

}  // namespace wizard
