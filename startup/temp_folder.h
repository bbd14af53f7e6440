// Where the start-up files go for the run.
#pragma once
#include <string>
#include <string_view>

#include "platform/system.h"

namespace startup {

// The folder the bootstrap writes the runtime into and removes when the
// runtime has ended: "cbs" and eight lower-case hexadecimal digits, directly
// in the temp folder (apps/bootstrap/private_folder.h).
bool IsBootstrapFolderName(std::string_view name);

// The running program's folder when it is the bootstrap's private folder in
// the temp folder: whatever becomes of the run (a crash included), the
// bootstrap removes it, and every temporary file with it. Otherwise the
// system's temp folder; when the system gives none, the running program's
// folder (the root of drive C: when even that is unknown). Always ends with
// "\".
std::string ChooseTempFolder(platform::System& system);

}  // namespace startup
