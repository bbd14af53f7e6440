// Restarting Windows through the process token and ExitWindowsEx.
#pragma once
#include "platform/restart.h"

namespace platform::win32 {

class Win32Restart : public SystemRestart {
public:
    bool RestartWithPrivilege() override;
    bool Restart() override;
};

}  // namespace platform::win32
