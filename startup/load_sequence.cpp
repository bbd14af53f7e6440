// The load sequence: run once after the first showing, and only when the
// user may install. Everything it reads from the package lies behind the
// start-up files, in this order.
#include <algorithm>

#include "base/ansi.h"
#include "engine/core/path_text.h"
#include "startup/setup_form.h"
#include "startup/user_formats.h"
#include "wizard/previous_notice.h"
#include "wizard/welcome_page.h"

namespace startup {

void TFormSetup::LoadSequence() {
    if (loaded_) return;
    loaded_ = true;
    engine::PreparedPackage& p = *package_;
    engine::PackageLoader loader = Loader();
    if (p.Startup.SupportDllFile >= 0) supportDll_.Load(p.TempFilePaths[p.Startup.SupportDllFile]);
    if (!supportDll_.AllowInstallation(services_.HandleOf ? services_.HandleOf(*this) : 0)) {
        // The publisher's DLL refuses: the program ends without a word.
        refused_ = true;
        exitCode_ = exit_code::Failed;
        PostCloseRequest();
        return;
    }
    if (p.Header.BackgroundWindow) background_->Show();
    loader.DetectSystemFolders();
    TakeSupportDllFolders(loader);
    identityFields_ = p.Fields.IdentityMask;
    loader.ReadSections();
    ReadPreviousInstallation(loader);
    TakeComponentSelection();
    TakeSwitchesChoices();
    PrepareComponents();
}

// The folder of /D= and the components of /COMPONENTS= before the wizard
// shows its defaults: they are the defaults then.
void TFormSetup::TakeSwitchesChoices() {
    engine::PreparedPackage& p = *package_;
    if (switches_.AppFolder) p.SetAppFolder(*switches_.AppFolder);
    if (!switches_.Components) return;
    for (const std::string& name : *switches_.Components) {
        bool known = std::any_of(p.Components.begin(), p.Components.end(),
                                 [&](const package::TComponent& c) { return base::AnsiSameText(c.Name, name); });
        if (!known) throw EWrongUsage("The component " + name + " of /COMPONENTS= is not in this package.");
    }
    for (package::TComponent& component : p.Components) {
        bool named = std::any_of(switches_.Components->begin(), switches_.Components->end(),
                                 [&](const std::string& name) { return base::AnsiSameText(component.Name, name); });
        if (named || component.Visible) component.Selected = named;
    }
}

// The DLL's system folders, its install folders after the package's own,
// and then every install folder's path expanded in list order.
void TFormSetup::TakeSupportDllFolders(engine::PackageLoader& loader) {
    std::string systemFolders = supportDll_.GetSystemFolders();
    std::string installFolders = supportDll_.GetInstallFolders();
    loader.TakeDllFolders(systemFolders, installFolders);
}

// Not part of the package: the log the last installation of this product
// left, which sets the defaults of the wizard and the lists of an update.
void TFormSetup::ReadPreviousInstallation(engine::PackageLoader& loader) {
    engine::PreviousInstallationNotice notice = loader.ReadPreviousInstallation(installation_);
    newerInstalled_ = notice.DefaultButton == engine::WelcomeButton::Exit;
    wizard::ShowPreviousInstallation(*this, notice);
}

void TFormSetup::TakeComponentSelection() {
    if (!supportDll_.IsLoaded()) return;
    supportDll_.LookUpComponentSelection();
    if (!supportDll_.HasComponentSelection()) return;
    for (package::TComponent& component : package_->Components)
        supportDll_.GetComponentSelection(component.Name, component.Visible, component.Selected,
                                          component.PreviouslyInstalled);
}

// The components page fills its tree with the visible components; without
// any, the Components button leaves the welcome page.
void TFormSetup::PrepareComponents() {
    engine::PreparedPackage& p = *package_;
    wizard::ComponentsSources sources{
        p.Components,   p.Files,
        p.Header.Texts, [&p] { return p.Placeholders.AppFolder().value_or(""); },
        host_.Files,    UserDecimalSeparator(host_.Locale),
    };
    componentsPage_ = std::make_unique<wizard::ComponentsPage>(*this, std::move(sources));
    componentsPage_->OnProceed = [this] { licensePage_->ShowLicensePage(true); };
    componentsPage_->UpdateComponentStates();
    package::RefreshTopLevelPaths(p.Components, p.Placeholders.Function());
    componentsPage_->FillComponentTree(true);
    HasComponents = !TreeComponents.Empty();
    if (!HasComponents) wizard::RemoveComponentsButton(*this);
}

}  // namespace startup
