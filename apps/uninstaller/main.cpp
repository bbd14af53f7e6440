// UnVantle.exe: the uninstaller. Everything it does is in uninstall/; here
// the Windows implementations are put together.
#include <string>
#include <vector>

#include "apps/uninstaller/command_runner.h"
#include "apps/uninstaller/uninstaller_window.h"
#include "apps/uninstaller/windows_api.h"
#include "platform/win32/wide_names.h"
#include "platform/win32/win32_host.h"
#include "uninstall/report.h"
#include "uninstall/session.h"

namespace {

// Libraries are looked for in the system folder only, so that a DLL placed
// beside the uninstaller is never loaded. Windows before 8 (without the
// update that brought the call) have no such function.
void LoadLibrariesFromTheSystemFolderOnly() {
    using SetDirectories = BOOL(WINAPI*)(DWORD);
    HMODULE kernel = GetModuleHandleA("kernel32.dll");
    auto set = kernel ? reinterpret_cast<SetDirectories>(
                            reinterpret_cast<void*>(GetProcAddress(kernel, "SetDefaultDllDirectories")))
                      : nullptr;
    if (set) set(LOAD_LIBRARY_SEARCH_SYSTEM32);
}

bool AsksForSilence(const std::vector<std::string>& arguments) {
    for (size_t i = 1; i < arguments.size(); ++i)
        if (arguments[i] == "/S" || arguments[i] == "/s") return true;
    return false;
}

// A log path the code page cannot name (an install folder on a drive without
// short names): nothing can be read, so nothing is touched; the wide box shows
// the path as it was given.
int Refuse(const std::vector<std::string>& utf8, const platform::UnnameableArgument& unnamed) {
    std::string text = platform::UnnameableMessage(unnamed.Reason, "Unable to open the install log ");
    if (!AsksForSilence(utf8))
        MessageBoxW(nullptr, platform::win32::WideOf(text).c_str(), L"Uninstall", MB_OK | MB_ICONERROR);
    return uninstall::exitcode::SomethingStayed;
}

}  // namespace

int main() {
    LoadLibrariesFromTheSystemFolderOnly();
    // The command line in UTF-16 (an UninstallString may name paths outside
    // the code page), its paths named in the code page.
    std::vector<std::string> utf8 = platform::win32::CommandLineArguments();
    platform::win32::Win32WideNames names;
    auto named = platform::AnsiArguments(utf8, names);
    if (!named) return Refuse(utf8, named.error());
    platform::win32::Win32Host host;
    uninstaller_app::ProcessRunner runner;
    uninstaller_app::UninstallerWindow window(GetModuleHandleA(nullptr));
    std::vector<std::string> arguments(named->begin() + (named->empty() ? 0 : 1), named->end());
    try {
        return uninstall::RunUninstaller(arguments, host.host(), runner, window);
    } catch (const std::exception& error) {
        MessageBoxA(nullptr, error.what(), "Uninstall", MB_OK | MB_ICONERROR);
        return uninstall::exitcode::SomethingStayed;
    }
}
