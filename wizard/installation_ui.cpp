#include "wizard/installation_ui.h"

namespace wizard {

bool WizardInstallationUi::AskYesNo(const std::string& title, const std::string& text) {
    return window_.App().MessageBox(&window_, text, title, ui::miError, ui::mbYesNo) == ui::mrYes;
}

void WizardInstallationUi::ShowError(const std::string& title, const std::string& text) {
    window_.App().MessageBox(&window_, text, title, ui::miError, ui::mbOK);
}

void WizardInstallationUi::Repaint() {
    window_.Repaint();
    window_.App().ProcessPaintMessages();
}

}  // namespace wizard
