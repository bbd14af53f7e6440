// The registry section: each logged value is deleted, each logged whole key
// ("*") deleted with its subkeys where a log may remove it, and the keys
// left empty go too. The lines of the installation's own registration are
// left to the end of the uninstallation (registration_removal.h).
#pragma once
#include <string>
#include <vector>

#include "platform/registry.h"
#include "uninstall/progress.h"
#include "uninstall/report.h"

namespace uninstall {

void RemoveRegistryLines(platform::Registry& registry, const std::vector<std::string>& lines,
                         const std::string& productName, UninstallReport& report, ProgressCounter& progress);

}  // namespace uninstall
