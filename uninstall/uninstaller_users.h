// Whether a product still needs the shared uninstaller: every product of
// this system registers the same UnVantle.exe, and a machine without
// shared-DLL counters (or one whose counters went wrong) tells it only by
// the uninstall entries that name it.
#pragma once
#include <string>

#include "platform/registry.h"

namespace uninstall {

// True when an entry of the list of installed programs (HKLM\...\Uninstall)
// has an UninstallString that starts the program at `uninstallerPath`,
// quoted or not, compared without regard to case.
bool AnyEntryNamesUninstaller(platform::Registry& registry, const std::string& uninstallerPath);

}  // namespace uninstall
