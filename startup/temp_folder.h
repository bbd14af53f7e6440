// Where the start-up files go for the run.
#pragma once
#include <string>

#include "platform/system.h"

namespace startup {

// The system's temp folder; when the system gives none, the running
// program's folder (the root of drive C: when even that is unknown). Always
// ends with "\".
std::string ChooseTempFolder(platform::System& system);

}  // namespace startup
