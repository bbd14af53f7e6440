#include "platform/win32/system_library.h"

#include <vector>

namespace platform::win32 {

namespace {

using SetDefaultDllDirectoriesRoutine = BOOL(WINAPI*)(DWORD);

// Looked up, not imported: Windows before 8 may lack it, and the program
// must still start there.
SetDefaultDllDirectoriesRoutine SetDefaultDllDirectoriesOfKernel() {
    // Takes no reference, so there is nothing to free; kernel32 stays loaded in every Win32
    // process.
    HMODULE kernel = GetModuleHandleA("kernel32.dll");
    if (!kernel) return nullptr;
    return reinterpret_cast<SetDefaultDllDirectoriesRoutine>(
        reinterpret_cast<void*>(GetProcAddress(kernel, "SetDefaultDllDirectories")));
}

std::string SystemFolder() {
    std::vector<char> folder(MAX_PATH + 1);
    UINT length = GetSystemDirectoryA(folder.data(), static_cast<UINT>(folder.size()));
    // On success the length leaves out the terminating zero; when the buffer is too small it is
    // the size needed, so a value at or above the buffer size means one more try.
    if (length >= folder.size()) {
        folder.resize(length + 1);
        length = GetSystemDirectoryA(folder.data(), static_cast<UINT>(folder.size()));
    }
    if (length == 0 || length >= folder.size()) return "";
    return std::string(folder.data(), length);
}

std::string FullPath(const std::string& path) {
    DWORD length = GetFullPathNameA(path.c_str(), 0, nullptr, nullptr);
    if (length == 0) return "";
    // The sizing call counts the terminating zero, the second does not: for C:\a.dll it gives 9,
    // the buffer gets 10 and 8 are written. A larger second value means the path grew in between,
    // and is treated as a failure.
    std::vector<char> full(length + 1);
    DWORD written = GetFullPathNameA(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (written == 0 || written >= full.size()) return "";
    return std::string(full.data(), written);
}

}  // namespace

bool RestrictLibrarySearch() {
    SetDefaultDllDirectoriesRoutine restrict = SetDefaultDllDirectoriesOfKernel();
    return restrict&& restrict(LOAD_LIBRARY_SEARCH_SYSTEM32);
}

bool HasSearchFlags() { return SetDefaultDllDirectoriesOfKernel() != nullptr; }

HMODULE LoadSystemLibrary(const char* name) {
    if (HasSearchFlags()) return LoadLibraryExA(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    std::string folder = SystemFolder();
    if (folder.empty()) return nullptr;
    // By its full path; the altered search looks for its own libraries in
    // the system folder first as well.
    return LoadLibraryExA((folder + "\\" + name).c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

Result<HMODULE> LoadLibraryAt(const std::string& path) {
    // Both flag sets below need an absolute path: the folder of the DLL, searched for its
    // dependencies, is taken from it.
    std::string full = FullPath(path);
    if (full.empty()) return LastError("load library", path);
    DWORD flags = HasSearchFlags() ? LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32
                                   : LOAD_WITH_ALTERED_SEARCH_PATH;
    HMODULE module = LoadLibraryExA(full.c_str(), nullptr, flags);
    if (!module) return LastError("load library", path);
    return module;
}

}  // namespace platform::win32
