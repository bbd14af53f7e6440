/*
 * Picks the restart call by Windows family and passes its answer on.
 */
#include "engine/system_restart.h"

namespace engine {

bool RestartWindows(platform::Host& host) {
    if (host.System.Family() == platform::WindowsFamily::Nt) return host.Restart.RestartWithPrivilege();
    return host.Restart.Restart();
}

}  // namespace engine
