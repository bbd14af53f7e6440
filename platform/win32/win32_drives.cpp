#include "platform/win32/win32_drives.h"

#include <utility>
#include <vector>

#include "platform/win32/wide_names.h"
#include "platform/win32/windows_api.h"

#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>

namespace platform::win32 {

namespace {

// No "insert a disk" prompt while it lives; the previous mode comes back.
// The mode is the calling thread's: a worker asking a drive at the same
// time as the user-interface thread keeps its own.
class NoCriticalErrorPrompts {
public:
    NoCriticalErrorPrompts() { SetThreadErrorMode(SEM_FAILCRITICALERRORS, &previous_); }
    ~NoCriticalErrorPrompts() { SetThreadErrorMode(previous_, nullptr); }

private:
    DWORD previous_ = 0;
};

// The shell's calls want COM on the thread that makes them, a worker's too
// (platform::Drives::ForWorkerThreads): each thread joins its apartment once
// and leaves it when it ends.
void EnsureComOnThisThread() {
    struct Apartment {
        HRESULT joined = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        ~Apartment() {
            if (SUCCEEDED(joined)) CoUninitialize();
        }
    };
    thread_local Apartment apartment;
    (void)apartment;
}

// An entry under a name the code page holds: its long name, else its short
// one; nothing for an entry that has neither (a volume without short names),
// which the core could not reach by any name.
std::optional<FoundEntry> EntryOf(const WIN32_FIND_DATAW& data) {
    Win32WideNames names;
    if (auto name = names.ToAnsi(Utf8Of(data.cFileName))) return FoundEntry{data.dwFileAttributes, *name};
    if (data.cAlternateFileName[0] == L'\0') return std::nullopt;
    if (auto name = names.ToAnsi(Utf8Of(data.cAlternateFileName))) return FoundEntry{data.dwFileAttributes, *name};
    return std::nullopt;
}

class Win32Search : public FolderSearch {
public:
    Win32Search(HANDLE handle, const WIN32_FIND_DATAW& first) : handle_(handle), first_(first) {}
    ~Win32Search() override { FindClose(handle_); }

    std::optional<FoundEntry> Next() override {
        if (!firstTaken_) {
            firstTaken_ = true;
            if (auto entry = EntryOf(first_)) return entry;
        }
        NoCriticalErrorPrompts quiet;
        WIN32_FIND_DATAW data{};
        while (FindNextFileW(handle_, &data))
            if (auto entry = EntryOf(data)) return entry;
        return std::nullopt;
    }

private:
    HANDLE handle_;
    WIN32_FIND_DATAW first_;
    bool firstTaken_ = false;
};

}  // namespace

uint32_t Win32Drives::LogicalDrives() {
    NoCriticalErrorPrompts quiet;
    return GetLogicalDrives();
}

uint32_t Win32Drives::DriveType(const std::string& root) {
    NoCriticalErrorPrompts quiet;
    return GetDriveTypeA(root.c_str());
}

Result<VolumeFacts> Win32Drives::Volume(const std::string& root) {
    char label[24] = {};
    char fileSystem[499] = {};
    DWORD serial = 0, longest = 0, flags = 0;
    if (!GetVolumeInformationA(root.c_str(), label, sizeof label, &serial, &longest, &flags, fileSystem,
                               sizeof fileSystem))
        return LastError("read the volume of", root);
    return VolumeFacts{label, serial};
}

Result<std::unique_ptr<FolderSearch>> Win32Drives::Search(const std::string& pattern) {
    NoCriticalErrorPrompts quiet;
    WIN32_FIND_DATAW data{};
    HANDLE handle = FindFirstFileW(WideOfAnsi(pattern).c_str(), &data);
    if (handle == INVALID_HANDLE_VALUE) return LastError("search", pattern);
    return std::make_unique<Win32Search>(handle, data);
}

Result<uint32_t> Win32Drives::Attributes(const std::string& path) {
    NoCriticalErrorPrompts quiet;
    DWORD bits = GetFileAttributesA(path.c_str());
    if (bits == INVALID_FILE_ATTRIBUTES) return LastError("get the attributes of", path);
    return uint32_t(bits);
}

std::string Win32Drives::CurrentDirectory() {
    DWORD needed = GetCurrentDirectoryW(0, nullptr);
    if (needed == 0) return {};
    std::wstring buffer(needed, L'\0');
    DWORD length = GetCurrentDirectoryW(needed, buffer.data());
    if (length == 0 || length >= needed) return {};
    buffer.resize(length);
    // A current folder the code page cannot name counts as none.
    return AnsiPathOfWide(buffer, "name the current folder in the system's code page").value_or("");
}

std::string Win32Drives::DisplayName(const std::string& path) {
    EnsureComOnThisThread();
    NoCriticalErrorPrompts quiet;
    SHFILEINFOA info{};
    if (!SHGetFileInfoA(path.c_str(), 0, &info, sizeof info, SHGFI_DISPLAYNAME)) return "";
    return info.szDisplayName;
}

int Win32Drives::IconIndex(const std::string& path, bool open) {
    EnsureComOnThisThread();
    NoCriticalErrorPrompts quiet;
    SHFILEINFOA info{};
    UINT flags = SHGFI_SYSICONINDEX | SHGFI_SMALLICON | (open ? SHGFI_OPENICON : 0);
    if (!SHGetFileInfoA(path.c_str(), 0, &info, sizeof info, flags)) return -1;
    return info.iIcon;
}

int Win32Drives::PlainFolderIcon(bool open) {
    SHFILEINFOA info{};
    // With SHGFI_USEFILEATTRIBUTES the shell goes by the attributes passed and does not look for
    // the name, so no folder called "folder" has to exist and no drive is touched.
    UINT flags = SHGFI_USEFILEATTRIBUTES | SHGFI_SYSICONINDEX | SHGFI_SMALLICON | (open ? SHGFI_OPENICON : 0);
    if (!SHGetFileInfoA("folder", FILE_ATTRIBUTE_DIRECTORY, &info, sizeof info, flags)) return -1;
    return info.iIcon;
}

bool Win32Drives::IsShared(const std::string& path) {
    EnsureComOnThisThread();
    IShellFolder* desktop = nullptr;
    if (FAILED(SHGetDesktopFolder(&desktop)) || !desktop) return false;
    std::vector<wchar_t> wide(MAX_PATH + 1, L'\0');
    bool shared = false;
    if (MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide.data(), MAX_PATH) > 0) {
        LPITEMIDLIST item = nullptr;
        if (SUCCEEDED(desktop->ParseDisplayName(nullptr, nullptr, wide.data(), nullptr, &item, nullptr)) && item) {
            SFGAOF attributes = SFGAO_SHARE;
            LPCITEMIDLIST items[] = {item};
            shared = SUCCEEDED(desktop->GetAttributesOf(1, items, &attributes)) && (attributes & SFGAO_SHARE);
            CoTaskMemFree(item);
        }
    }
    desktop->Release();
    return shared;
}

// Compares without regard to case by the user's locale, not by byte value; the result is negative,
// zero or positive, as a sort needs.
int Win32Drives::CompareNames(const std::string& a, const std::string& b) { return lstrcmpiA(a.c_str(), b.c_str()); }

}  // namespace platform::win32
