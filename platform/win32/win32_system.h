// The system role through the Win32 API.
#pragma once
#include "platform/system.h"

namespace platform::win32 {

class Win32System : public System {
public:
    Result<std::string> WindowsFolder() override;
    Result<std::string> SystemFolder() override;
    WindowsFamily Family() override;
    Result<std::string> TempFolder() override;
    Result<std::string> ProgramPath() override;
    std::string ErrorText(uint32_t code) override;
    std::string AnsiToUtf8(std::string_view ansi) override;
    std::optional<std::string> EnvironmentVariable(const std::string& name) override;
    std::unique_ptr<HeldLock> HoldInstallationLock() override;
};

}  // namespace platform::win32
