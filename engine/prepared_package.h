// A setup package as one run knows it: the header, the start-up files
// extracted into the temp folder, the system and install folders, and every
// section up to the finish options. The program's main window fills it step
// by step through the PackageLoader; PreparePackage fills it at once,
// without a window and without a support DLL, for `vpack try` and the tests.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/installation.h"
#include "engine/log/previous_installation.h"
#include "engine/startup_files.h"
#include "folders/dll_folders.h"
#include "folders/install_folders.h"
#include "folders/placeholders.h"
#include "package/components.h"
#include "package/filetable.h"
#include "package/filetypes.h"
#include "package/header.h"
#include "package/options.h"
#include "package/volumes.h"
#include "platform/host.h"

namespace engine {

// The numbers of the start-up files in the file table, -1 for each one the
// package does not have.
struct StartupFileNumbers {
    int IconFile = -1, ReadmeFile = -1, LicenseFile = -1, SupportDllFile = -1, BackgroundImageFile = -1;

    int& Of(WelcomeFile file);
};

struct PreparedPackage {
    PreparedPackage(platform::FileSystem& packageFiles, package::VolumePrompt& prompt, std::string path)
        : Package(packageFiles, prompt, std::move(path)) {}
    PreparedPackage(const PreparedPackage&) = delete;  // Placeholders refers to the members
    PreparedPackage& operator=(const PreparedPackage&) = delete;

    package::Package Package;
    package::PackageHeader Header;
    package::HeaderFieldValues Fields;
    ProductIdentity Product;
    std::string TempFolder;
    std::vector<std::string> TempFilePaths;
    StartupFileNumbers Startup;
    folders::SystemFolders SystemFolders;
    folders::DllSystemFolders DllFolders;
    folders::SpecialFolders SpecialFolders;
    folders::Placeholders Placeholders{SpecialFolders, SystemFolders, DllFolders};
    std::vector<package::TComponent> Components;
    package::FileTable Files;
    std::string RegistryData;
    package::FileTypeList FileTypes;
    package::FinishOptions Finish;

    // The inputs of an installation from this package; `caption` titles its
    // message boxes.
    InstallationInputs Inputs(const std::string& caption);

    // Recomputes the required components and the top-level folder paths,
    // after the selection or the install folders changed.
    void Refresh();

    // Sets an install folder to a path the user typed or a switch gave
    // (folders::TypedFolderPath; one that comes to nothing leaves the folder
    // as it was), and lets the components' top-level folder paths follow.
    void SetFolderPath(folders::TSpecialFolder& folder, const std::string& typed);
    // The same for the application folder, when the package has one.
    void SetAppFolder(const std::string& typed);
};

// Opens the package at `path` (read through `packageFiles`, which may be
// another file system than the target's) and reads it front to back through
// every step of the PackageLoader, extracting the start-up files with the
// target host. Raises the system's exceptions for a package that cannot be
// read.
std::unique_ptr<PreparedPackage> PreparePackage(platform::FileSystem& packageFiles, package::VolumePrompt& prompt,
                                                const std::string& path, platform::Host& target);

// Reads the log of a previous installation of the product, as the load
// sequence does after the sections (PackageLoader::ReadPreviousInstallation),
// and refreshes the required components and the top-level paths. Returns
// what the welcome screen shows about it.
PreviousInstallationNotice TakeOverPreviousInstallation(PreparedPackage& prepared, platform::Host& host,
                                                        InstallationState& state);

// The end of the run: closes the package and deletes the start-up files,
// the last one first; a file that cannot be deleted is left.
void ReleasePackage(PreparedPackage& prepared, platform::FileStore& files);

}  // namespace engine
