// Libraries of Windows' own, loaded from the system folder only, so that a
// DLL of the same name beside the program (in a download folder, say) is
// never loaded in their place.
#pragma once
#include <string>

#include "platform/win32/windows_api.h"

namespace platform::win32 {

// Restricts the library search of the whole process to the system folder
// (SetDefaultDllDirectories, where Windows has it: from Windows 8, and on 7
// and Vista with their update for it). The program calls it first thing.
// False where Windows lacks it.
bool RestrictLibrarySearch();

// True when LoadLibraryExA takes the LOAD_LIBRARY_SEARCH_* flags (the same
// update brings them and SetDefaultDllDirectories).
bool HasSearchFlags();

// Loads `name`, a bare file name such as "riched20.dll", from the system
// folder; nullptr with the last error set when it cannot be loaded.
HMODULE LoadSystemLibrary(const char* name);

// Loads the library at `path` by its full path; the libraries it needs come
// from its own folder and the system folder. The error names `path`.
Result<HMODULE> LoadLibraryAt(const std::string& path);

}  // namespace platform::win32
