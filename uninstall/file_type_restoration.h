// The file-type section: every file type gets back the description, icon and
// commands it had before the first installation that associated it, where
// the registry still holds what the setup wrote (a program that took the
// association since keeps it). A value that did not exist before is deleted,
// and the keys this leaves empty go: the command, verb and shell keys, the
// icon key, the class key, and the extension's pointer to a class that is gone.
#pragma once
#include <vector>

#include "platform/registry.h"
#include "uninstall/progress.h"
#include "uninstall/report.h"
#include "uninstall/uninstall_log.h"

namespace uninstall {

void RestoreFileTypes(platform::Registry& registry, const std::vector<LoggedFileType>& types, UninstallReport& report,
                      ProgressCounter& progress);

}  // namespace uninstall
