/*
 * Answers system queries from the settings held in the object, read at each call, so a change made
 * through Settings shows in the next answer. Texts for error codes and the conversion to UTF-8
 * come from shared functions.
 */
#include "platform/sandbox/sandbox_system.h"

#include "base/windows_1252.h"
#include "platform/sandbox/error_text.h"

namespace platform::sandbox {

namespace {

// A missing answer fails the way the Win32 calls fail without a reason of their own.
Result<std::string> Answer(const std::optional<std::string>& value, const char* what) {
    // Only an unset value fails; a value set to an empty string is returned as a successful
    // answer.
    if (!value) return Fail(code::InvalidParameter, std::string("get the ") + what, "", sandbox::ErrorText(code::InvalidParameter));
    return *value;
}

}  // namespace

Result<std::string> SandboxSystem::WindowsFolder() { return Answer(settings_.WindowsFolder, "Windows folder"); }
Result<std::string> SandboxSystem::SystemFolder() { return Answer(settings_.SystemFolder, "system folder"); }
Result<std::string> SandboxSystem::TempFolder() { return Answer(settings_.TempFolder, "temp folder"); }
Result<std::string> SandboxSystem::ProgramPath() { return Answer(settings_.ProgramPath, "program's path"); }
// The namespace is needed: the bare name would find this method and call it without end.
std::string SandboxSystem::ErrorText(uint32_t code) { return sandbox::ErrorText(code); }

std::string SandboxSystem::AnsiToUtf8(std::string_view ansi) { return base::AnsiToUtf8(ansi); }

}  // namespace platform::sandbox
