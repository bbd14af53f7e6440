// The reads of a setup package from its opening to the last section, one
// step each, in the order the package stores what they read. The program's
// main window calls the steps at its creation, its first showing and its
// load sequence, with the window's own work between them; PreparePackage
// calls them one after the other for the runs without a window. Both read
// the package through these steps only, so that they fail alike.
#pragma once
#include <string>
#include <string_view>

#include "engine/installation.h"
#include "engine/log/previous_installation.h"
#include "engine/prepared_package.h"
#include "platform/host.h"

namespace engine {

// The folder the bootstrap writes the runtime into and removes when the
// runtime has ended: "cbs" and eight lower-case hexadecimal digits, directly
// in the temp folder (apps/bootstrap/private_folder.h).
bool IsBootstrapFolderName(std::string_view name);

// Where a run's start-up files go. The running program's folder when it is
// the bootstrap's private folder in the temp folder: whatever becomes of the
// run (a crash included), the bootstrap removes it, and every temporary file
// with it. Otherwise the system's temp folder; when the system gives none,
// the running program's folder (the root of drive C: when even that is
// unknown). Always ends with "\".
std::string ChooseTempFolder(platform::System& system);

class PackageLoader {
public:
    // Reads into `package`; extracts the start-up files and looks for the
    // system folders and the previous installation on `target`.
    PackageLoader(PreparedPackage& package, platform::Host& target) : p_(package), target_(target) {}

    // Creation. The start-up files go to the temp folder the target's system
    // gives (ChooseTempFolder).
    void OpenPackage();
    void ReadHeader();

    // First showing. Every header field and the product they name; raises a
    // field that is missing and a release date that is not a number.
    void ReadHeaderFields();
    // The start-up file of that name, from the current package position,
    // into the temp folder; its number in the file table, -1 for no name.
    int ExtractStartupFile(const std::string& name);
    // The icon, the read-me, the license and the support DLL, each when the
    // header names it, their numbers kept in Startup.
    void ExtractWelcomeFiles();
    // The install folders of the header: the application folder, the common
    // application folder and the application's Start-menu folder.
    void EnterInstallFolders();
    // Only with the background window: its image, when the header names one.
    void ExtractBackgroundImage();

    // Load sequence. The identity mask is the header's, already read.
    void DetectSystemFolders();
    // The support DLL's system folders and install folders (its
    // GetSystemFolders and GetInstallFolders results, "" without a DLL),
    // then every install folder's path expanded in list order.
    void TakeDllFolders(const std::string& systemFolders, const std::string& installFolders);
    // The components, the file table, the folder trees, the registry block,
    // the file types and the finish options.
    void ReadSections();
    // The log of a previous installation of the product: the package's
    // folders, selection and file types take over its choices, and `state`
    // receives its log path, files and registry lines.
    PreviousInstallationNotice ReadPreviousInstallation(InstallationState& state);

private:
    PreparedPackage& p_;
    platform::Host& target_;
};

}  // namespace engine
