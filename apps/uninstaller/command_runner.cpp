#include "apps/uninstaller/command_runner.h"

#include <vector>

#include "apps/uninstaller/windows_api.h"

namespace uninstaller_app {

namespace {

std::string SystemText(DWORD code) {
    std::string text = platform::win32::SystemMessage(code);
    return text.empty() ? "error " + std::to_string(code) : text;
}

}  // namespace

std::optional<std::string> ProcessRunner::RunAndWait(const std::string& program, const std::string& commandLine) {
    std::vector<char> line(commandLine.begin(), commandLine.end());
    line.push_back('\0');
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return "it could not be started: " + SystemText(GetLastError());
    WaitForSingleObject(process.hProcess, INFINITE);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return std::nullopt;
}

}  // namespace uninstaller_app
