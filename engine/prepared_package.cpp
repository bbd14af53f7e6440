#include "engine/prepared_package.h"

#include "engine/package_loader.h"

namespace engine {

int& StartupFileNumbers::Of(WelcomeFile file) {
    switch (file) {
        case WelcomeFile::Icon: return IconFile;
        case WelcomeFile::Readme: return ReadmeFile;
        case WelcomeFile::License: return LicenseFile;
        case WelcomeFile::SupportDll: return SupportDllFile;
    }
    return SupportDllFile;  // not reached: every file is named above
}

InstallationInputs PreparedPackage::Inputs(const std::string& caption) {
    return InstallationInputs{Package,        Header.Texts,  Files,        TempFilePaths, Components,
                              SpecialFolders, SystemFolders, Placeholders, Finish,        RegistryData,
                              FileTypes,      Product,       caption};
}

void PreparedPackage::Refresh() {
    package::UpdateRequired(Components);
    package::RefreshTopLevelPaths(Components, Placeholders.Function());
}

void PreparedPackage::SetFolderPath(folders::TSpecialFolder& folder, const std::string& typed) {
    std::string path = folders::TypedFolderPath(typed);
    if (!path.empty()) folder.Path = std::move(path);
    package::RefreshTopLevelPaths(Components, Placeholders.Function());
}

void PreparedPackage::SetAppFolder(const std::string& typed) {
    if (folders::TSpecialFolder* app = SpecialFolders.Find(folders::AppFolderPlaceholder)) SetFolderPath(*app, typed);
}

std::unique_ptr<PreparedPackage> PreparePackage(platform::FileSystem& packageFiles, package::VolumePrompt& prompt,
                                                const std::string& path, platform::Host& target) {
    auto p = std::make_unique<PreparedPackage>(packageFiles, prompt, path);
    PackageLoader loader(*p, target);
    loader.OpenPackage();
    loader.ReadHeader();

    loader.ReadHeaderFields();
    loader.ExtractWelcomeFiles();
    loader.EnterInstallFolders();
    loader.ExtractBackgroundImage();

    loader.DetectSystemFolders();
    loader.TakeDllFolders("", "");
    loader.ReadSections();
    p->Refresh();
    return p;
}

PreviousInstallationNotice TakeOverPreviousInstallation(PreparedPackage& prepared, platform::Host& host,
                                                        InstallationState& state) {
    PreviousInstallationNotice notice = PackageLoader(prepared, host).ReadPreviousInstallation(state);
    prepared.Refresh();
    return notice;
}

void ReleasePackage(PreparedPackage& prepared, platform::FileStore& files) {
    prepared.Package.ClosePackage();
    // Deletion comes after closing and ignores failures, so one file that stays does not keep the
    // others from being tried.
    for (auto path = prepared.TempFilePaths.rbegin(); path != prepared.TempFilePaths.rend(); ++path)
        // A start-up file that cannot be deleted is left, as the program leaves it.
        (void)files.Delete(*path);
}

}  // namespace engine
