// The registration of the installation in the registry: the pointer to the
// install log under the maker's key, shared by every product installed with
// this system (one value per product), and the product's entry in the
// system's list of installed programs.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/path_set.h"
#include "platform/registry.h"

namespace engine {

// Below HKEY_LOCAL_MACHINE.
inline constexpr const char* LogPointerKey = "Software\\Halcyra\\Quorvex";
inline constexpr const char* UninstallListKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";

struct InstallationRegistration {
    std::string ProductName;
    std::string ProductTitle;
    std::string LogPath;
    std::string UninstallerPath;  // the uninstaller's installed path
};

// What the system's list of installed programs shows besides the name, and
// how it removes a product without questions. None of it is logged: the
// uninstaller removes the product's whole entry.
struct InstallationDetails {
    std::string Publisher;
    std::string ProductVersion;
    std::string InstallLocation;  // the application folder
    std::string InfoUrl;          // the product's address, else the publisher's
    uint64_t InstalledBytes = 0;  // of the files this installation wrote
};

// The uninstaller's switch for a removal without any window or question.
inline constexpr const char* SilentSwitch = "/S";

// The uninstaller's path, a blank, and the log's path in double quotes.
std::string UninstallString(const std::string& uninstallerPath, const std::string& logPath);

// The value of the uninstall entry that holds RegistrySectionDigest of the
// log's registry section as the installation wrote it: the entry lies where
// only an administrator writes, the log where others may, so the uninstaller
// acts on the section's lines only while they are the ones written.
inline constexpr const char* RegistryDigestValue = "LoggedRegistrySha256";

// The SHA-256 of the registry section's lines, each followed by CR LF, in
// lower-case hexadecimal.
std::string RegistrySectionDigest(const std::vector<std::string>& lines);

// Writes LogPointerKey's value ProductName = LogPath, and under
// UninstallListKey\ProductName the values DisplayName = ProductTitle and
// UninstallString, creating the keys when missing; the results of the writes
// are not examined. Adds their three log lines to `registryLog`, which is
// then the whole registry section, and writes its RegistryDigestValue.
void RegisterInstallation(platform::Registry& registry, const InstallationRegistration& installation,
                          PathSet& registryLog);

// Writes under UninstallListKey\ProductName: DisplayVersion, Publisher,
// DisplayIcon (the uninstaller), InstallLocation, URLInfoAbout (each only
// when known), EstimatedSize (KiB, rounded up), NoModify and NoRepair (1),
// and QuietUninstallString (UninstallString and SilentSwitch). The results
// are not examined, as for the registration.
void DescribeInstallation(platform::Registry& registry, const InstallationRegistration& installation,
                          const InstallationDetails& details);

// Removes LogPointerKey's value ProductName and the key
// UninstallListKey\ProductName; what is not there is no error.
void WithdrawRegistration(platform::Registry& registry, const std::string& productName);

}  // namespace engine
