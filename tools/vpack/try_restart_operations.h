// The file operations a machine has scheduled for its next start, as text
// lines for `vpack try` and pkginstall.
#pragma once
#include <string>
#include <vector>

#include "platform/host.h"

namespace vpack {

// The delayed moves of PendingFileRenameOperations ("replace X by Y",
// "move Y to X (...)", "delete X"), then the lines of WININIT.INI's section
// "Rename".
std::vector<std::string> RestartTimeOperations(platform::Host& host, const std::string& wininitPath);

}  // namespace vpack
