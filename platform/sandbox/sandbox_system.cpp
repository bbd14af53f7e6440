/*
 * Answers from settings_, which is read anew on each call, so a change made through Settings()
 * shows in the next answer. The installation lock is a flag shared between this object and the
 * lock it hands out.
 */
#include "platform/sandbox/sandbox_system.h"

#include "base/ansi.h"
#include "base/windows_1252.h"
#include "platform/sandbox/error_text.h"

namespace platform::sandbox {

namespace {

// A missing answer fails the way the Win32 calls fail without a reason of their own.
Result<std::string> Answer(const std::optional<std::string>& value, const char* what) {
    // Only an unset optional fails; a string that is set but empty is returned as it is.
    if (!value)
        return Fail(code::InvalidParameter, std::string("get the ") + what, "",
                    sandbox::ErrorText(code::InvalidParameter));
    return *value;
}

// Holds the flag for its own lifetime. Shared ownership keeps the flag valid even if the lock
// outlives the SandboxSystem.
class SandboxLock : public HeldLock {
public:
    explicit SandboxLock(std::shared_ptr<bool> locked) : locked_(std::move(locked)) { *locked_ = true; }
    ~SandboxLock() override { *locked_ = false; }

private:
    std::shared_ptr<bool> locked_;
};

}  // namespace

Result<std::string> SandboxSystem::WindowsFolder() { return Answer(settings_.WindowsFolder, "Windows folder"); }
Result<std::string> SandboxSystem::SystemFolder() { return Answer(settings_.SystemFolder, "system folder"); }
Result<std::string> SandboxSystem::TempFolder() { return Answer(settings_.TempFolder, "temp folder"); }
Result<std::string> SandboxSystem::ProgramPath() { return Answer(settings_.ProgramPath, "program's path"); }
std::string SandboxSystem::ErrorText(uint32_t code) { return sandbox::ErrorText(code); }

std::string SandboxSystem::AnsiToUtf8(std::string_view ansi) { return base::AnsiToUtf8(ansi); }

std::optional<std::string> SandboxSystem::EnvironmentVariable(const std::string& name) {
    // The map orders its keys with regard to case, so find() would miss other spellings. If both
    // "PATH" and "Path" are set, "PATH" sorts first and wins.
    for (const auto& [key, value] : settings_.Environment)
        if (base::AnsiSameText(key, name)) return value;
    return std::nullopt;
}

std::unique_ptr<HeldLock> SandboxSystem::HoldInstallationLock() {
    // Null means the lock is taken, until the earlier holder is destroyed.
    if (*installationLocked_) return nullptr;
    return std::make_unique<SandboxLock>(installationLocked_);
}

}  // namespace platform::sandbox
