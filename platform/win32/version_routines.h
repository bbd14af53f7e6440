// The version-resource routines of version.dll. The library is not a known
// one that Windows always takes from its own folder, so it is not imported:
// it is loaded from the system folder (system_library.h), once per process.
#pragma once
#include "platform/win32/windows_api.h"

namespace platform::win32 {

struct VersionRoutines {
    DWORD(WINAPI* GetFileVersionInfoSizeA)(LPCSTR, LPDWORD) = nullptr;
    BOOL(WINAPI* GetFileVersionInfoA)(LPCSTR, DWORD, DWORD, LPVOID) = nullptr;
    BOOL(WINAPI* VerQueryValueA)(LPCVOID, LPCSTR, LPVOID*, PUINT) = nullptr;
    // ERROR_SUCCESS, or why version.dll or one of its routines was not found.
    DWORD LoadError = ERROR_SUCCESS;
};

// Loads the library on the first call; later calls return the same routines.
const VersionRoutines& Versions();

}  // namespace platform::win32
