#include "engine/prepared_package.h"

#include "engine/core/path_text.h"
#include "engine/startup_files.h"

namespace engine {

namespace {

std::string ChooseTempFolder(platform::System& system) {
    auto temp = system.TempFolder();
    if (temp && !temp->empty()) return WithTrailingBackslash(*temp);
    auto program = system.ProgramPath();
    return program ? FolderPartOf(*program) : std::string("C:\\");
}

void ExtractStartupFiles(PreparedPackage& p, platform::Host& target) {
    StartupFileTarget into{target.Files, p.TempFolder, p.Files.TempFileNames, p.TempFilePaths};
    for (const std::string* name :
         {&p.Fields.IconFile, &p.Fields.ReadmeFile, &p.Fields.LicenseFile, &p.Fields.SupportDll})
        if (!name->empty()) ExtractStartupFile(p.Package, into, *name);
    if (p.Header.BackgroundWindow && !p.Fields.BackgroundImage.empty())
        ExtractStartupFile(p.Package, into, p.Fields.BackgroundImage);
}

// The header cursor as the welcome screen leaves it: after field 11.
void SkipWelcomeFields(package::PackageHeader& header) {
    header.HeaderCursor = 0;
    // The values are the welcome screen's; here only the cursor moves on.
    for (int field = 1; field <= 11; ++field) (void)package::NextHeaderField(header);
}

}  // namespace

InstallationInputs PreparedPackage::Inputs(const std::string& caption) {
    return InstallationInputs{Package,        Header.Texts,  Files,        TempFilePaths, Components,
                              SpecialFolders, SystemFolders, Placeholders, Finish,        RegistryData,
                              FileTypes,      Product,       caption};
}

void PreparedPackage::Refresh() {
    package::UpdateRequired(Components);
    package::RefreshTopLevelPaths(Components, Placeholders.Function());
}

std::unique_ptr<PreparedPackage> PreparePackage(platform::FileSystem& packageFiles, package::VolumePrompt& prompt,
                                                const std::string& path, platform::Host& target) {
    auto p = std::make_unique<PreparedPackage>(packageFiles, prompt, path);
    p->TempFolder = ChooseTempFolder(target.System);
    p->Package.OpenPackage();
    package::ReadHeader(p->Package, p->Header);
    p->Fields = package::ReadAllHeaderFields(p->Header);
    p->Product = ProductIdentityOf(p->Fields);
    ExtractStartupFiles(*p, target);

    SkipWelcomeFields(p->Header);
    p->SpecialFolders = folders::InitInstallFolders(p->Header);
    p->SystemFolders = folders::DetectSystemFolders(target);
    folders::ExpandInstallFolderPaths(p->SpecialFolders, p->SystemFolders, p->DllFolders);

    package::ReadComponents(p->Package, p->Components);
    package::ReadFileTable(p->Package, p->Files);
    package::ReadFolderTrees(p->Package, p->Components, p->Placeholders.Function());
    p->RegistryData = package::ReadRegistryBlock(p->Package);
    package::ReadFileTypes(p->Package, p->FileTypes);
    package::ReadFinishOptions(p->Package, p->Finish);
    p->Refresh();
    return p;
}

PreviousInstallationNotice TakeOverPreviousInstallation(PreparedPackage& prepared, platform::Host& host,
                                                        InstallationState& state) {
    PreviousInstallation previous = ReadPreviousInstallation(
        host, {prepared.Header.Texts, prepared.Product.ReleaseDate, prepared.Product.ProductName},
        {prepared.SpecialFolders, prepared.Components, prepared.FileTypes});
    state.LogPath = std::move(previous.LogPath);
    state.OldFiles = std::move(previous.OldFiles);
    state.RegistryLog = std::move(previous.RegistryLog);
    state.PreviousInstallFolders = std::move(previous.InstallFolders);
    prepared.Refresh();
    return previous.Notice;
}

void ReleasePackage(PreparedPackage& prepared, platform::FileStore& files) {
    prepared.Package.ClosePackage();
    for (auto path = prepared.TempFilePaths.rbegin(); path != prepared.TempFilePaths.rend(); ++path)
        // A start-up file that cannot be deleted is left, as the program leaves it.
        (void)files.Delete(*path);
}

}  // namespace engine
