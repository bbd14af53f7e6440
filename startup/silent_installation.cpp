// The unattended installation (/S, /SILENT): the wizard's own steps with the
// package's default components and folders, or those of the switches, and
// no question asked; /S on a window nobody sees, /SILENT on the wizard's
// window showing the progress rows.
#include "engine/system_restart.h"
#include "startup/setup_form.h"
#include "startup/silent_ui.h"
#include "startup/unasked_prompts.h"
#include "wizard/welcome_page.h"

namespace startup {

int TFormSetup::InstallSilently() {
    if (!CanInstall()) return exitCode_;
    LoadSequence();
    if (refused_) return exitCode_;
    if (!HoldInstallationLock()) return exitCode_ = exit_code::AnotherInstallation;
    if (RefusesDowngrade()) return exitCode_ = exit_code::NewerInstalled;
    SilentInstallationUi silent;
    std::unique_ptr<wizard::WizardInstallationUi> shown;
    std::unique_ptr<UnaskedPrompts> unasked;
    engine::InstallationUi* ui = &silent;
    if (!switches_.Silent) {
        wizard::HideWelcomePage(*this);
        BtnBack.Hide();
        shown = std::make_unique<wizard::WizardInstallationUi>(*this);
        unasked = std::make_unique<UnaskedPrompts>(*shown);
        ui = unasked.get();
    }
    if (Install(*ui) != engine::InstallationResult::Done || rolledBack_) return exitCode_;
    supportDll_.FinishDeployment(installation_.LogPath);
    if (exitCode_ == exit_code::RestartNeeded && switches_.RestartAllowed && engine::RestartWindows(host_))
        exitCode_ = exit_code::RestartStarted;
    return exitCode_;
}

// A second setup at the same time would write the same shared files and
// counters: it waits for none, it says so.
bool TFormSetup::HoldInstallationLock() {
    if (!installing_) installing_ = host_.System.HoldInstallationLock();
    if (!installing_) Note("another setup is installing: this one installs nothing");
    return installing_ != nullptr;
}

bool TFormSetup::RefusesDowngrade() {
    if (!newerInstalled_ || switches_.AllowDowngrade) return false;
    Note("a later release of the product is installed: nothing is installed (/ALLOWDOWNGRADE would)");
    return true;
}

}  // namespace startup
