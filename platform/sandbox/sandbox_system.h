// The system role of the sandbox: fixed answers that tests and `vpack try`
// may change. An empty folder stands for a call that fails.
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/system.h"

namespace platform::sandbox {

struct SandboxSystemSettings {
    std::optional<std::string> WindowsFolder = "C:\\Windows";
    std::optional<std::string> SystemFolder = "C:\\Windows\\System32";
    WindowsFamily Family = WindowsFamily::Nt;
    std::optional<std::string> TempFolder = "C:\\Users\\User\\Temp\\";
    std::optional<std::string> ProgramPath = "C:\\Users\\User\\Downloads\\setup.exe";
    std::map<std::string, std::string> Environment;
};

class SandboxSystem : public System {
public:
    SandboxSystemSettings& Settings() { return settings_; }

    Result<std::string> WindowsFolder() override;
    Result<std::string> SystemFolder() override;
    WindowsFamily Family() override { return settings_.Family; }
    Result<std::string> TempFolder() override;
    Result<std::string> ProgramPath() override;
    std::string ErrorText(uint32_t code) override;
    // The sandbox's code page is Windows-1252.
    std::string AnsiToUtf8(std::string_view ansi) override;
    std::optional<std::string> EnvironmentVariable(const std::string& name) override;
    // One machine has one lock: every program run on this sandbox shares it.
    std::unique_ptr<HeldLock> HoldInstallationLock() override;

private:
    SandboxSystemSettings settings_;
    std::shared_ptr<bool> installationLocked_ = std::make_shared<bool>(false);
};

}  // namespace platform::sandbox
