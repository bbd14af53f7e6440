// The first showing of the main window: the welcome screen (which extracts
// the icon, read-me, license and support DLL), the install folders of header
// fields 12 to 14, and the background's fields 15 to 17 with its image.
#include "engine/startup_files.h"
#include "folders/install_folders.h"
#include "startup/file_bytes.h"
#include "startup/setup_form.h"
#include "wizard/registry_access.h"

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
    p.Fields = welcome_.Fields;
    p.Product = welcome_.Product;
    p.SpecialFolders = folders::InitInstallFolders(p.Header);
    if (p.Header.BackgroundWindow) ExtractBackgroundImage();
}

// The background window itself comes later; its image is read here all the
// same, because the sections behind it must be read from where it ends.
void TFormSetup::ExtractBackgroundImage() {
    engine::PreparedPackage& p = *package_;
    p.Fields.BackgroundImage = package::NextHeaderField(p.Header);
    p.Fields.TopCaption = package::NextHeaderField(p.Header);
    p.Fields.BottomCaption = package::NextHeaderField(p.Header);
    if (!p.Fields.BackgroundImage.empty())
        backgroundImageFile_ = Extract(p, host_.Files, p.Fields.BackgroundImage);
}

}  // namespace startup
