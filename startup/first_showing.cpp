// The first showing of the main window: the header's fields, the welcome
// screen (which extracts the icon, read-me, license and support DLL), the
// install folders of the header, and the background window with its captions
// and its image.
#include "startup/file_bytes.h"
#include "startup/setup_form.h"
#include "startup/user_formats.h"
#include "wizard/setup_rights.h"

namespace startup {

void TFormSetup::FormShow() {
    engine::PreparedPackage& p = *package_;
    engine::PackageLoader loader = Loader();
    loader.ReadHeaderFields();
    wizard::WelcomeInputs inputs{
        p.Header,
        p.Fields,
        p.Product,
        [&loader](const std::string& name) { return loader.ExtractStartupFile(name); },
        [this, &p](int number) { return ReadFileBytes(host_.Files, p.TempFilePaths.at(number)); },
        [this] { return wizard::TestRegistryAccess(host_.Registry, host_.System.ProgramPath().value_or("")); },
        UserLongDate(host_.Locale),
        host_.ShellOpen,
        services_.HandleOf,
    };
    welcome_ = wizard::BuildWelcomeScreen(*this, inputs);
    p.Startup.IconFile = welcome_.IconFile;
    p.Startup.ReadmeFile = welcome_.ReadmeFile;
    p.Startup.LicenseFile = welcome_.LicenseFile;
    p.Startup.SupportDllFile = welcome_.SupportDllFile;
    licensePage_->SetFiles(p.Startup.ReadmeFile, p.Startup.LicenseFile);
    // A user who may not install can only leave: the run has failed.
    if (!welcome_.CanInstall) exitCode_ = exit_code::Failed;
    loader.EnterInstallFolders();
    if (p.Header.BackgroundWindow) SetUpBackground(loader);
}

// The background window, still hidden: the load sequence shows it once the
// support DLL has allowed the installation. Its image is the last start-up
// file; the sections behind it are read from where it ends.
void TFormSetup::SetUpBackground(engine::PackageLoader& loader) {
    engine::PreparedPackage& p = *package_;
    loader.ExtractBackgroundImage();
    int image = p.Startup.BackgroundImageFile;
    wizard::BackgroundContent content{p.Fields.TopCaption, p.Fields.BottomCaption, nullptr};
    if (image >= 0)
        content.LoadImage = [this, &p, image] {
            return ui::Picture::Load(p.Fields.BackgroundImage, ReadFileBytes(host_.Files, p.TempFilePaths.at(image)));
        };
    wizard::SetUpBackground(*background_, p.Header.Background.value_or(package::TBackground{}), content);
}

}  // namespace startup
