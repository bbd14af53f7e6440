// Restarting Windows when the user asks for it (the done page's Restart now).
// Whether the restart is granted is for the system to decide: a refusal
// (no privilege, another program vetoes it) is a false result, not an error.
#pragma once

namespace platform {

class SystemRestart {
public:
    virtual ~SystemRestart() = default;
    // Windows NT family: opens the process token for adjusting privileges and
    // querying (0x28), looks up "SeShutdownPrivilege", enables it alone
    // (attribute 2, other privileges left as they are), then
    // ExitWindowsEx(EWX_REBOOT, 0). False when any step fails.
    virtual bool RestartWithPrivilege() = 0;
    // ExitWindowsEx(EWX_REBOOT, 0) without touching privileges: what the
    // Windows 95 family needs.
    virtual bool Restart() = 0;
};

}  // namespace platform
