// The application folder a run may install into: a folder of the product's
// own. A drive's root or a folder of the system (the Windows and system
// folders, program files, common files, the shell's folders) is refused
// before anything is written: the uninstaller could never remove the
// product from it, and its files would mix with everybody's.
#pragma once
#include <optional>
#include <string>

#include "folders/system_folders.h"

namespace engine {

// Why `appFolder` is refused ("a drive's root", "the Windows folder" ...),
// or nothing when it is a folder of its own.
std::optional<std::string> WhyAppFolderRefused(const std::string& appFolder, const folders::SystemFolders& system);

// Raises an exception naming the folder and why, when it is refused.
void RefuseSharedAppFolder(const std::string& appFolder, const folders::SystemFolders& system);

}  // namespace engine
