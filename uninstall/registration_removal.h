// The end of an uninstallation: the install log goes, and with it the
// product's value under the maker's key and its entry in the list of
// installed programs, each only while it still names this log (a later
// installation of the product elsewhere keeps its own).
#pragma once
#include <string>

#include "engine/core/restart_operations.h"
#include "platform/host.h"
#include "uninstall/report.h"

namespace uninstall {

// False when the log could not be deleted (or scheduled for deletion).
bool RemoveLogAndRegistration(platform::Host& host, engine::RestartOperations& restart, const std::string& logPath,
                              const std::string& productName, UninstallReport& report);

}  // namespace uninstall
