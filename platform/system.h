// The system part of the operating-system interface: where Windows lives, which
// family runs, the temp folder, the program's own path, the system's texts and
// its code page. The folders and the path are asked for in UTF-16 and named
// in the code page (code_page_names.h); one that no name of the code page
// reaches fails with NoUnicodeTranslation.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/oserror.h"

namespace platform {

enum class WindowsFamily {
    Nt,       // Windows NT, 2000, XP and later (VER_PLATFORM_WIN32_NT)
    Windows,  // Windows 95, 98 and Me
};

// Held while it lives; released when it goes.
class HeldLock {
public:
    virtual ~HeldLock() = default;
};

class System {
public:
    virtual ~System() = default;
    // GetWindowsDirectoryW, as the system gives it (no trailing "\" except
    // for a drive root).
    [[nodiscard]] virtual Result<std::string> WindowsFolder() = 0;
    // GetSystemDirectoryW, likewise.
    [[nodiscard]] virtual Result<std::string> SystemFolder() = 0;
    // GetVersionExA's platform id.
    virtual WindowsFamily Family() = 0;
    // GetTempPathW: the temp folder, ending with "\".
    [[nodiscard]] virtual Result<std::string> TempFolder() = 0;
    // GetModuleFileNameW of the running program.
    [[nodiscard]] virtual Result<std::string> ProgramPath() = 0;
    // The system's English text for a Win32 error code, without a line end.
    virtual std::string ErrorText(uint32_t code) = 0;
    // Text of the system's ANSI code page in UTF-8 (MultiByteToWideChar with
    // CP_ACP, then WideCharToMultiByte with CP_UTF8).
    virtual std::string AnsiToUtf8(std::string_view ansi) = 0;
    // GetEnvironmentVariableA of the process; none when it is not set.
    virtual std::optional<std::string> EnvironmentVariable(const std::string& name) = 0;
    // The lock every setup holds while it installs, machine-wide (a named
    // mutex in the global namespace): null when another setup holds it.
    virtual std::unique_ptr<HeldLock> HoldInstallationLock() = 0;
};

}  // namespace platform
