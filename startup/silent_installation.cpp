// The silent installation (/S): the wizard's own steps on a window nobody
// sees, with the package's default components and folders.
#include "engine/core/path_text.h"
#include "engine/system_restart.h"
#include "startup/setup_form.h"
#include "startup/silent_ui.h"

namespace startup {

int TFormSetup::InstallSilently() {
    if (!CanInstall()) return exitCode_;
    LoadSequence();
    if (refused_) return exitCode_;
    if (switches_.AppFolder) {
        if (folders::TSpecialFolder* app = package_->SpecialFolders.Find("%APPFOLDER%"))
            app->Path = engine::WithoutTrailingBackslash(*switches_.AppFolder);
        package_->Refresh();
    }
    SilentInstallationUi ui;
    if (Install(ui) != engine::InstallationResult::Done) return exitCode_;
    supportDll_.FinishDeployment(installation_.LogPath);
    if (exitCode_ == exit_code::RestartNeeded && switches_.RestartAllowed && engine::RestartWindows(host_))
        exitCode_ = exit_code::RestartStarted;
    return exitCode_;
}

}  // namespace startup
