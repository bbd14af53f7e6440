// Restarting Windows from the done page (Restart now): with the shutdown
// privilege on the Windows NT family, directly on the older family. The
// program ends afterwards whether or not the restart was granted; the
// replacements scheduled for the restart then wait for the next one.
#pragma once
#include "platform/host.h"

namespace engine {

// True when the system accepted the restart.
bool RestartWindows(platform::Host& host);

}  // namespace engine
