// The previous installation of the same product: found through the install
// log's pointer in the registry, its log tells the folders the user chose,
// the components installed, the files written, the registry values that
// belong to the product, and the file types associated with the values they
// replaced. Reading it changes the package's defaults (folders, component
// choices, file types) before the wizard is shown, and gives the lists an
// update works with and the notice the welcome screen shows.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/path_set.h"
#include "folders/named_folders.h"
#include "package/components.h"
#include "package/filetypes.h"
#include "platform/host.h"

namespace engine {

enum class WelcomeButton { Install, Components, Exit };

// What the welcome screen shows about the previous installation.
struct PreviousInstallationNotice {
    // The status lines, in order (AddStatusLine): the line that names the
    // previous title, then the two lines of a newer release, the three of
    // the same release or the two of an older one (the texts that follow it
    // in the text table).
    std::vector<std::string> StatusLines;
    // Appended to the hints of the Install and Components buttons (each with
    // its leading blank, or empty).
    std::string InstallHintSuffix;
    std::string ComponentsHintSuffix;
    // The default button; when it is not Install it also receives the focus.
    WelcomeButton DefaultButton = WelcomeButton::Install;
};

struct PreviousInstallation {
    // The previous log, when the registry names one that exists; it stays
    // set even when the log cannot be read, so that the installation replaces
    // or deletes it.
    std::string LogPath;
    // Made only when reading reached their sections.
    std::optional<PathSet> OldFiles;     // logged paths that still name files
    std::optional<PathSet> RegistryLog;  // the lines of the registry section
    // The paths of the folders section (without "*"), as the previous
    // release installed into them: folders the product owns.
    std::vector<std::string> InstallFolders;
    PreviousInstallationNotice Notice;
};

struct PreviousLogInputs {
    const std::vector<std::string>& Texts;  // the package's text table
    int32_t ReleaseDate = 0;                // of this package, a day number
    std::string ProductName;                // the registry value naming the log
};

// What the previous installation's choices are taken into.
struct PackageChoices {
    folders::SpecialFolders& SpecialFolders;
    std::vector<package::TComponent>& Components;
    package::FileTypeList& FileTypes;
};

// Looks up the value ProductName under the key LogPointerKey of
// HKEY_LOCAL_MACHINE (uninstall_registration.h), and reads the log it names. Never raises: a missing or damaged
// log only means that less is taken over.
PreviousInstallation ReadPreviousInstallation(platform::Host& host, const PreviousLogInputs& inputs,
                                              const PackageChoices& choices);

}  // namespace engine
