#include "startup/setup_form.h"

#include <optional>

#include "engine/driver.h"
#include "engine/rollback_journal.h"
#include "engine/standard_stage_parts.h"
#include "startup/file_bytes.h"
#include "startup/noted_prompts.h"
#include "startup/program_file.h"
#include "startup/unasked_prompts.h"
#include "startup/user_formats.h"
#include "wizard/closing.h"
#include "wizard/gradient.h"
#include "wizard/welcome_page.h"

namespace startup {

TFormSetup::TFormSetup(ui::Application& app, SetupServices& services, const std::string& packagePath,
                       SetupSwitches switches, engine::DecisionLog* decisions)
    : MainWindow(app),
      services_(services),
      switches_(std::move(switches)),
      decisions_(decisions),
      host_(services.Host),
      background_(std::make_unique<wizard::TFormBackground>(app, *this)),
      routineErrors_(app),
      supportDll_(services.Host.Libraries, routineErrors_) {
    package::VolumePrompt& volumes = *this;
    package_ = std::make_unique<engine::PreparedPackage>(host_.Files, volumes, packagePath);
    engine::PackageLoader loader = Loader();
    loader.OpenPackage();
    Note("package opened: " + packagePath +
         (package_->Package.IsMultiVolume()
              ? " (split into volumes of " + std::to_string(package_->Package.VolumeSize) + " bytes)"
              : " (one file)"));
    loader.ReadHeader();
    SetFixedCaptions(package_->Header.Texts);
    MakeTextPrinter();
    WireEvents();
    MakeAdvancedPage();
}

engine::PackageLoader TFormSetup::Loader() { return engine::PackageLoader(*package_, host_); }

void TFormSetup::MakeAdvancedPage() {
    engine::PreparedPackage& p = *package_;
    advanced_ = std::make_unique<wizard::AdvancedPage>(
        *this, wizard::AdvancedSources{
                   p.Header.Texts,
                   p.SpecialFolders,
                   p.FileTypes,
                   [&p](folders::TSpecialFolder& folder, const std::string& typed) { p.SetFolderPath(folder, typed); },
                   [this](std::function<void()> back) { ShowFullComponentsPage(std::move(back)); },
                   host_.Drives,
                   host_.System,
                   SystemCodePage(host_.Locale),
               });
}

TFormSetup::~TFormSetup() {
    // Nothing here may fail the program's end: whatever cannot be cleaned up
    // is left as it is.
    try {
        // Order matters: what uses the package goes before ReleasePackage, and the support DLL is
        // let go before files are deleted, since Windows refuses to delete a DLL that is loaded.
        // The program's own file comes last.
        advanced_.reset();
        installationUi_.reset();
        supportDll_.Release();
        engine::ReleasePackage(*package_, host_.Files);
        DeleteProgramFile(host_, package_->SystemFolders.WininitPath);
    } catch (...) {
    }
}

void TFormSetup::WireEvents() {
    OnShow = [this](ui::Form&) { FormShow(); };
    // Every way out of the wizard closes its window; the background goes with it.
    OnClose = [this](ui::Form&) { background_->Close(); };
    OnPaint = [this](ui::Form& form, ui::Canvas& canvas) {
        wizard::FormPaint(form, canvas, package_->Header.GradientWindow);
    };
    // The callbacks look paths up when called rather than now, because the start-up files are
    // extracted only at the first showing. Without a HandleOf function the window handle given is
    // 0.
    licensePage_ = std::make_unique<wizard::LicensePage>(
        *this, wizard::LicenseSources{
                   package_->Header.Texts,
                   [this](int number) { return package_->TempFilePaths.at(number); },
                   [this](int number) { return ReadFileBytes(host_.Files, package_->TempFilePaths.at(number)); },
                   host_.ShellOpen,
                   [this] { return services_.HandleOf ? services_.HandleOf(*this) : uintptr_t(0); },
               });
    licensePage_->OnAccepted = [this] { LicenseAccepted(); };
    licensePage_->OnPrint = [this](const std::vector<std::string>& lines) { textPrinter_->Print(lines, ""); };
    BtnInstall.OnClick = [this](ui::Control&) { licensePage_->BtnInstallClick(); };
    // Looked up at click time: the page does not exist yet while the events are wired.
    BtnComponents.OnClick = [this](ui::Control&) {
        if (componentsPage_) componentsPage_->BtnComponentsClick();
    };
    // These handlers leave exitCode_ alone: going before an installation keeps Cancelled, and
    // putting the restart off keeps whatever Install set.
    for (ui::Button* button : {&BtnExit, &BtnLicenseNo, &BtnAbort, &BtnRebootLater})
        button->OnClick = [this](ui::Control&) { wizard::BtnExitClick(*this); };
    BtnDone.OnClick = [this](ui::Control&) {
        wizard::FinishContext finishing = Finishing();
        wizard::BtnDoneClick(finishing);
    };
    BtnRebootNow.OnClick = [this](ui::Control&) {
        exitCode_ = exit_code::RestartStarted;
        wizard::FinishContext finishing = Finishing();
        wizard::BtnRebootNowClick(finishing);
    };
}

// Arial of about 10 points (13 pixels at 96 dots per inch), margins of one
// inch; everything else as the printer has it.
void TFormSetup::MakeTextPrinter() {
    printing::PrintEnvironment environment = UserPrintDates(host_.Locale);
    environment.ApplicationTitle = [this] { return App().Title(); };
    ui::Printers& printers = services_.Printers ? *services_.Printers : noPrinters_;
    textPrinter_ = std::make_unique<printing::TTextPrinter>(printers, std::move(environment));
    textPrinter_->Font = ui::Font{"Arial", 10, 0, ui::clWindowText};
}

void TFormSetup::AskForVolume(int32_t number, const std::string& path) {
    Note("volume " + std::to_string(number) + " is missing: " + path);
    // Nobody could insert it: the file at hand fails like a missing file.
    if (switches_.Unattended() || switches_.SuppressMessageBoxes)
        throw base::EInOutError(platform::code::FileNotFound,
                                "Volume " + std::to_string(number) + " of the setup package is missing: " + path + ".");
    if (installationUi_) installationUi_->PaintNow();  // the row of the file being read
    wizard::ShowVolumePrompt(*this, package_->Header.Texts, number);
}

void TFormSetup::ShowFullComponentsPage(std::function<void()> backToAdvanced) {
    if (componentsPage_) componentsPage_->ShowFullForm(std::move(backToAdvanced));
}

// The accept step's way on: the identity page when any identity field is
// asked, else the installation.
void TFormSetup::LicenseAccepted() {
    if (identityFields_ != 0) identity_.ShowIdentityPage(StepsForIdentity());
    else StartInstallation();
}

wizard::IdentitySteps TFormSetup::StepsForIdentity() {
    engine::PreparedPackage& p = *package_;
    wizard::IdentitySteps steps;
    steps.Texts = &p.Header.Texts;
    steps.IdentityFields = identityFields_;
    steps.Publisher = p.Fields.Publisher;
    steps.ProductName = p.Fields.ProductName;
    steps.ProductVersion = p.Fields.ProductVersion;
    steps.HasLicense = licensePage_->LicenseFile() >= 0;
    steps.RunInstallation = [this] { StartInstallation(); };
    steps.BtnInstallClick = [this] { licensePage_->BtnInstallClick(); };
    return steps;
}

// The installation runs to its end inside the click that starts it. While
// another setup installs, the user may wait for it and try again, or leave.
void TFormSetup::StartInstallation() {
    while (!HoldInstallationLock()) {
        ui::ModalResult answer = App().MessageBox(
            this, "Another setup is installing right now. Wait until it has finished, then choose Retry.", Caption(),
            ui::miWarning, ui::mbRetryCancel);
        if (answer != ui::mrRetry) {
            exitCode_ = exit_code::AnotherInstallation;
            wizard::FinishContext finishing = Finishing();
            wizard::ShowAbortedPage(finishing);
            return;
        }
    }
    BtnBack.Hide();
    installationUi_ = std::make_unique<wizard::WizardInstallationUi>(*this);
    std::optional<UnaskedPrompts> unasked;
    if (switches_.SuppressMessageBoxes) unasked.emplace(*installationUi_);
    engine::InstallationResult result =
        Install(unasked ? static_cast<engine::InstallationUi&>(*unasked) : *installationUi_);
    wizard::FinishContext finishing = Finishing();
    if (result == engine::InstallationResult::Done)
        wizard::ShowDonePage(finishing, installation_.ErrorsOccurred,
                             [this] { supportDll_.FinishDeployment(installation_.LogPath); });
    else wizard::ShowAbortedPage(finishing);
}

// The installation runs through a journal of what it changes: an
// unattended run that fails is put back whole (no window could ask what to
// keep), one in the wizard removes the empty folders it made, and the
// aborted page tells the rest.
engine::InstallationResult TFormSetup::Install(engine::InstallationUi& shown) {
    engine::RollbackJournal journal(host_);
    platform::Host& host = journal.host();
    engine::StandardStageParts parts(host.Shell);
    engine::InstallationInputs inputs = package_->Inputs(Caption());
    inputs.Decisions = decisions_;
    std::optional<NotedPrompts> noted;
    if (decisions_) noted.emplace(shown, *decisions_);
    engine::InstallationUi& ui = noted ? static_cast<engine::InstallationUi&>(*noted) : shown;
    Note("installation started");
    engine::InstallationResult result = engine::RunInstallation(host, inputs, installation_, ui, parts.Stages());
    SetExitCodeOf(result);
    Note(result == engine::InstallationResult::Done
             ? "installation done in " + installation_.AppFolder + ", install log " + installation_.LogPath +
                   (installation_.ErrorsOccurred ? ", with errors" : "")
             : "installation aborted");
    if (exitCode_ != exit_code::Failed) {
        journal.Commit();
    } else if (switches_.Unattended()) {
        Note("the installation failed: everything it changed is put back");
        for (const std::string& line : journal.RollBack()) Note("rolled back: " + line);
        rolledBack_ = true;
    } else {
        for (const std::string& line : journal.RemoveEmptyFoldersMade()) Note(line);
        journal.Commit();
    }
    return result;
}

void TFormSetup::Note(const std::string& line) const {
    if (decisions_) decisions_->Note(line);
}

// Read before the done page clears the finish flags. An installation that
// met an error is a failed one for deployment tools, even when the user went
// on past it (the done page then says it ended with errors).
void TFormSetup::SetExitCodeOf(engine::InstallationResult result) {
    if (result != engine::InstallationResult::Done || installation_.ErrorsOccurred) exitCode_ = exit_code::Failed;
    else if (package_->Finish.FinishFlags & package::finish::RestartWindows) exitCode_ = exit_code::RestartNeeded;
    else exitCode_ = exit_code::Installed;
}

wizard::FinishContext TFormSetup::Finishing() {
    engine::PreparedPackage& p = *package_;
    return {*this,
            host_,
            services_.HandleOf,
            p.Header.Texts,
            p.Finish,
            p.SpecialFolders,
            p.Files.InstalledPaths,
            p.Product.ProductName,
            p.Product.ProductVersion};
}

}  // namespace startup
