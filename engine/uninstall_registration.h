// The registration of the installation in the registry: the pointer to the
// install log under the maker's key, shared by every product installed with
// this system (one value per product), and the product's entry in the
// system's list of installed programs.
#pragma once
#include <string>

#include "engine/path_set.h"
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

// The uninstaller's path, a blank, and the log's path in double quotes.
std::string UninstallString(const std::string& uninstallerPath, const std::string& logPath);

// Writes LogPointerKey's value ProductName = LogPath, and under
// UninstallListKey\ProductName the values DisplayName = ProductTitle and
// UninstallString, creating the keys when missing; the results of the writes
// are not examined. Adds their three log lines to `registryLog`.
void RegisterInstallation(platform::Registry& registry, const InstallationRegistration& installation,
                          PathSet& registryLog);

// Removes LogPointerKey's value ProductName and the key
// UninstallListKey\ProductName; what is not there is no error.
void WithdrawRegistration(platform::Registry& registry, const std::string& productName);

}  // namespace engine
