#include "engine/package_loader.h"

#include "base/ansi.h"
#include "engine/core/path_text.h"
#include "engine/startup_files.h"
#include "folders/install_folders.h"

namespace engine {

namespace {

bool IsLowerHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

}  // namespace

bool IsBootstrapFolderName(std::string_view name) {
    if (name.size() != 11 || !name.starts_with("cbs")) return false;
    for (char c : name.substr(3))
        if (!IsLowerHex(c)) return false;
    return true;
}

std::string ChooseTempFolder(platform::System& system) {
    auto temp = system.TempFolder();
    auto program = system.ProgramPath();
    std::string folder = program ? FolderPartOf(*program) : std::string();
    if (temp && !temp->empty() && !folder.empty()) {
        std::string own = WithoutTrailingBackslash(folder);
        std::string parent = FolderPartOf(own);
        std::string name = own.substr(parent.size());
        if (IsBootstrapFolderName(name) &&
            base::AnsiSameText(WithTrailingBackslash(parent), WithTrailingBackslash(*temp)))
            return WithTrailingBackslash(own);
    }
    if (temp && !temp->empty()) return WithTrailingBackslash(*temp);
    return folder.empty() ? std::string("C:\\") : WithTrailingBackslash(folder);
}

void PackageLoader::OpenPackage() {
    p_.TempFolder = ChooseTempFolder(target_.System);
    p_.Package.OpenPackage();
}

void PackageLoader::ReadHeader() { package::ReadHeader(p_.Package, p_.Header); }

void PackageLoader::ReadHeaderFields() {
    p_.Fields = package::ReadAllHeaderFields(p_.Header);
    p_.Product = ProductIdentityOf(p_.Fields);
}

int PackageLoader::ExtractStartupFile(const std::string& name) {
    if (name.empty()) return -1;
    StartupFileTarget into{target_.Files, p_.TempFolder, p_.Files.TempFileNames, p_.TempFilePaths};
    return static_cast<int>(engine::ExtractStartupFile(p_.Package, into, name));
}

void PackageLoader::ExtractWelcomeFiles() {
    for (const WelcomeFileField& file : WelcomeFiles)
        p_.Startup.Of(file.File) = ExtractStartupFile(p_.Fields.*file.Name);
}

void PackageLoader::EnterInstallFolders() { p_.SpecialFolders = folders::InitInstallFolders(p_.Fields, p_.Header); }

void PackageLoader::ExtractBackgroundImage() {
    if (p_.Header.BackgroundWindow) p_.Startup.BackgroundImageFile = ExtractStartupFile(p_.Fields.BackgroundImage);
}

void PackageLoader::DetectSystemFolders() { p_.SystemFolders = folders::DetectSystemFolders(target_); }

void PackageLoader::TakeDllFolders(const std::string& systemFolders, const std::string& installFolders) {
    p_.DllFolders = folders::DllSystemFolders(systemFolders);
    folders::AddInstallFolders(p_.SpecialFolders, installFolders);
    folders::ExpandInstallFolderPaths(p_.SpecialFolders, p_.SystemFolders, p_.DllFolders);
}

void PackageLoader::ReadSections() {
    package::ReadComponents(p_.Package, p_.Components);
    package::ReadFileTable(p_.Package, p_.Files);
    package::ReadFolderTrees(p_.Package, p_.Components, p_.Placeholders.Function());
    p_.RegistryData = package::ReadRegistryBlock(p_.Package);
    package::ReadFileTypes(p_.Package, p_.FileTypes);
    package::ReadFinishOptions(p_.Package, p_.Finish);
}

PreviousInstallationNotice PackageLoader::ReadPreviousInstallation(InstallationState& state) {
    PreviousInstallation previous =
        engine::ReadPreviousInstallation(target_, {p_.Header.Texts, p_.Product.ReleaseDate, p_.Product.ProductName},
                                         {p_.SpecialFolders, p_.Components, p_.FileTypes});
    state.LogPath = std::move(previous.LogPath);
    state.OldFiles = std::move(previous.OldFiles);
    state.RegistryLog = std::move(previous.RegistryLog);
    state.PreviousInstallFolders = std::move(previous.InstallFolders);
    return previous.Notice;
}

}  // namespace engine
