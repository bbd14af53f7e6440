/*
 * Shows the installation's prompts as error boxes, bringing the progress rows up to date before
 * each box halts the work.
 */
#include "wizard/installation_ui.h"

namespace wizard {

bool WizardInstallationUi::AskYesNo(const std::string& title, const std::string& text) {
    rows_.PaintNow();
    // Any answer other than Yes counts as no.
    return window_.App().MessageBox(&window_, text, title, ui::miError, ui::mbYesNo) == ui::mrYes;
}

void WizardInstallationUi::ShowError(const std::string& title, const std::string& text) {
    rows_.PaintNow();
    window_.App().MessageBox(&window_, text, title, ui::miError, ui::mbOK);
}

}  // namespace wizard
