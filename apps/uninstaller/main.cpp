// UnVantle.exe: the uninstaller. Everything it does is in uninstall/; here
// the Windows implementations are put together.
#include <string>
#include <vector>

#include "apps/uninstaller/command_runner.h"
#include "apps/uninstaller/uninstaller_window.h"
#include "apps/uninstaller/windows_api.h"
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

}  // namespace

int main(int argc, char** argv) {
    LoadLibrariesFromTheSystemFolderOnly();
    platform::win32::Win32Host host;
    uninstaller_app::ProcessRunner runner;
    uninstaller_app::UninstallerWindow window(GetModuleHandleA(nullptr));
    std::vector<std::string> arguments(argv + 1, argv + argc);
    try {
        return uninstall::RunUninstaller(arguments, host.host(), runner, window);
    } catch (const std::exception& error) {
        MessageBoxA(nullptr, error.what(), "Uninstall", MB_OK | MB_ICONERROR);
        return uninstall::exitcode::SomethingStayed;
    }
}
