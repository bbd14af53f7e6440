// The first showing of the main window: the welcome screen (which extracts
// the icon, read-me, license and support DLL), the install folders of header
// fields 12 to 14, and the background window with its fields 15 to 17 and
// its image.
#include "engine/startup_files.h"
#include "folders/install_folders.h"
#include "startup/file_bytes.h"
#include "startup/setup_form.h"
#include "wizard/setup_rights.h"

namespace startup {

namespace {

int Extract(engine::PreparedPackage& p, platform::FileStore& files, const std::string& name) {
    engine::StartupFileTarget target{files, p.TempFolder, p.Files.TempFileNames, p.TempFilePaths};
    return static_cast<int>(engine::ExtractStartupFile(p.Package, target, name));
}

}  // namespace

void TFormSetup::FormShow() {
    engine::PreparedPackage& p = *package_;
    wizard::WelcomeInputs inputs{
        p.Header,
        [this, &p](const std::string& name) { return Extract(p, host_.Files, name); },
        [this, &p](int number) { return ReadFileBytes(host_.Files, p.TempFilePaths.at(number)); },
        [this] { return wizard::TestRegistryAccess(host_.Registry, host_.System.ProgramPath().value_or("")); },
        services_.LongDate,
        host_.ShellOpen,
        services_.HandleOf,
    };
    welcome_ = wizard::BuildWelcomeScreen(*this, inputs);
    licensePage_->SetFiles(welcome_.ReadmeFile, welcome_.LicenseFile);
    // A user who may not install can only leave: the run has failed.
    if (!welcome_.CanInstall) exitCode_ = exit_code::Failed;
    p.Fields = welcome_.Fields;
    p.Product = welcome_.Product;
    p.SpecialFolders = folders::InitInstallFolders(p.Header);
    if (p.Header.BackgroundWindow) SetUpBackground();
}

// The background window, still hidden: the load sequence shows it once the
// support DLL has allowed the installation. Its image is the last start-up
// file; the sections behind it are read from where it ends.
void TFormSetup::SetUpBackground() {
    engine::PreparedPackage& p = *package_;
    p.Fields.BackgroundImage = package::NextHeaderField(p.Header);
    p.Fields.TopCaption = package::NextHeaderField(p.Header);
    p.Fields.BottomCaption = package::NextHeaderField(p.Header);
    if (!p.Fields.BackgroundImage.empty()) backgroundImageFile_ = Extract(p, host_.Files, p.Fields.BackgroundImage);
    wizard::BackgroundContent content{p.Fields.TopCaption, p.Fields.BottomCaption, nullptr};
    if (backgroundImageFile_ >= 0)
        content.LoadImage = [this, &p] {
            return ui::Picture::Load(p.Fields.BackgroundImage,
                                     ReadFileBytes(host_.Files, p.TempFilePaths.at(backgroundImageFile_)));
        };
    wizard::SetUpBackground(*background_, p.Header.Background.value_or(package::TBackground{}), content);
}

}  // namespace startup
