// TFormSetup: the main window and the holder of everything one run of the
// setup knows. It goes through four moments:
//   creation      the temp folder, the package opened, its header read;
//   first showing the welcome screen, the start-up files extracted, the
//                 right to install tested, the install folders entered;
//   load sequence (only when the user may install) the support DLL loaded
//                 and asked, the system folders detected, every remaining
//                 section read in its fixed order, the previous
//                 installation read, the components prepared;
//   destruction   the DLL released, the package closed, the start-up files
//                 deleted, the program's own file handed to the restart-time
//                 deletion.
// The package is read strictly front to back, so the steps that read stay in
// exactly this order.
#pragma once
#include <memory>
#include <string>

#include "engine/driver.h"
#include "engine/installation.h"
#include "engine/package_loader.h"
#include "engine/prepared_package.h"
#include "printing/no_printers.h"
#include "printing/text_printer.h"
#include "startup/exit_codes.h"
#include "startup/services.h"
#include "startup/switches.h"
#include "supportdll/support_dll.h"
#include "wizard/background_window.h"
#include "wizard/components_page.h"
#include "wizard/advanced_page.h"
#include "wizard/end_pages.h"
#include "wizard/identity_page.h"
#include "wizard/license_page.h"
#include "wizard/installation_ui.h"
#include "wizard/main_window.h"
#include "wizard/prompts.h"
#include "wizard/welcome_contents.h"

namespace startup {

class TFormSetup : public wizard::MainWindow, private package::VolumePrompt {
public:
    // Creation. Raises the package's errors (a file that cannot be opened, a
    // damaged header); nothing is left behind then.
    // `decisions`: the diagnostic log, when the user asked for one.
    TFormSetup(ui::Application& app, SetupServices& services, const std::string& packagePath,
               SetupSwitches switches = {}, engine::DecisionLog* decisions = nullptr);
    // Destruction.
    ~TFormSetup() override;

    // Run once after the first showing, when CanInstall is set; a second
    // call does nothing. Raises the package's errors.
    void LoadSequence();

    // The silent installation (/S): after the first showing, on a window
    // nobody sees, the load sequence and the installation with every
    // question answered by its default. Returns the exit code.
    int InstallSilently();

    // What the run came to so far, as the process's exit code.
    int ExitCode() const { return exitCode_; }

    bool CanInstall() const { return welcome_.CanInstall; }
    bool Loaded() const { return loaded_; }
    uint8_t IdentityFields() const { return identityFields_; }
    const wizard::WelcomeScreen& Welcome() const { return welcome_; }
    engine::PreparedPackage& Package() { return *package_; }
    const engine::InstallationState& Installation() const { return installation_; }
    const supportdll::SupportDll& SupportDll() const { return supportDll_; }
    const wizard::IdentityPage& Identity() const { return identity_; }
    wizard::TFormBackground& Background() { return *background_; }
    wizard::AdvancedPage& Advanced() { return *advanced_; }

    // The full form of the components page, entered from the advanced route;
    // its Back restores the choices made on it and runs `backToAdvanced`.
    // Only after the load sequence (before it there are no components).
    void ShowFullComponentsPage(std::function<void()> backToAdvanced);
    // Null until the load sequence has read the components.
    wizard::ComponentsPage* ComponentsPage() { return componentsPage_.get(); }
    // The read-me and license pages; OnAccepted is the accept step's way on.
    wizard::LicensePage& LicensePage() { return *licensePage_; }

private:
    // The package's reads, each at its moment of the window's life.
    engine::PackageLoader Loader();
    void WireEvents();
    void MakeTextPrinter();
    void MakeAdvancedPage();
    void FormShow();
    void SetUpBackground(engine::PackageLoader& loader);
    void TakeSupportDllFolders(engine::PackageLoader& loader);
    void ReadPreviousInstallation(engine::PackageLoader& loader);
    void TakeComponentSelection();
    void PrepareComponents();
    void LicenseAccepted();
    void TakeSwitchesChoices();
    bool HoldInstallationLock();
    bool RefusesDowngrade();
    wizard::IdentitySteps StepsForIdentity();
    void StartInstallation();
    engine::InstallationResult Install(engine::InstallationUi& ui);
    void SetExitCodeOf(engine::InstallationResult result);
    void Note(const std::string& line) const;
    wizard::FinishContext Finishing();

    // The package's volume prompt.
    void AskForVolume(int32_t number, const std::string& path) override;

    SetupServices& services_;
    const SetupSwitches switches_;
    engine::DecisionLog* decisions_;
    platform::Host& host_;
    std::unique_ptr<wizard::TFormBackground> background_;
    wizard::RoutineErrorBox routineErrors_;
    supportdll::SupportDll supportDll_;
    wizard::IdentityPage identity_{*this, supportDll_};
    std::unique_ptr<engine::PreparedPackage> package_;
    wizard::WelcomeScreen welcome_;
    uint8_t identityFields_ = 0;
    bool loaded_ = false;
    bool refused_ = false;  // the support DLL did not allow the installation
    bool newerInstalled_ = false;
    bool rolledBack_ =
        false;  // a failed unattended run was put back  // the previous installation is of a later release
    std::unique_ptr<platform::HeldLock> installing_;  // held from the installation's start to the program's end
    int exitCode_ = exit_code::Cancelled;
    engine::InstallationState installation_;
    std::unique_ptr<wizard::WizardInstallationUi> installationUi_;
    std::unique_ptr<wizard::ComponentsPage> componentsPage_;
    std::unique_ptr<wizard::LicensePage> licensePage_;
    printing::NoPrinters noPrinters_;
    std::unique_ptr<printing::TTextPrinter> textPrinter_;
    std::unique_ptr<wizard::AdvancedPage> advanced_;
};

}  // namespace startup
