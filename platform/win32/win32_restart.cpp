#include "platform/win32/win32_restart.h"

#include "platform/win32/windows_api.h"

namespace platform::win32 {

namespace {

// Closes the token whatever happens.
class TokenHandle {
public:
    ~TokenHandle() {
        if (handle_) CloseHandle(handle_);
    }
    HANDLE* Out() { return &handle_; }
    HANDLE Get() const { return handle_; }

private:
    HANDLE handle_ = nullptr;
};

// The previous state AdjustTokenPrivileges fills in: room for many
// privileges, as a token may have them all.
constexpr DWORD PreviousStateSize = 3064;

}  // namespace

bool Win32Restart::RestartWithPrivilege() {
    TokenHandle token;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, token.Out())) return false;
    TOKEN_PRIVILEGES wanted{};
    if (!LookupPrivilegeValueA(nullptr, "SeShutdownPrivilege", &wanted.Privileges[0].Luid)) return false;
    wanted.PrivilegeCount = 1;
    wanted.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
    alignas(TOKEN_PRIVILEGES) char previous[PreviousStateSize];
    DWORD previousLength = 0;
    if (!AdjustTokenPrivileges(token.Get(), FALSE, &wanted, PreviousStateSize,
                               reinterpret_cast<TOKEN_PRIVILEGES*>(previous), &previousLength))
        return false;
    return Restart();
}

bool Win32Restart::Restart() { return ExitWindowsEx(EWX_REBOOT, 0) != 0; }

}  // namespace platform::win32
