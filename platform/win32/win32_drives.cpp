/*
 * Answers questions about drives, folders and their look in the shell by one or a few system calls
 * each, keeping nothing between calls. Only a search has state: Search starts it and hands the
 * find handle, with the entry already found, to a Win32Search that the caller owns. Failures come
 * back as an error, an empty string, -1 or false, depending on the method.
 */
#include "platform/win32/win32_drives.h"

#include <utility>
#include <vector>

#include "platform/win32/windows_api.h"

#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>

namespace platform::win32 {

namespace {

// No "insert a disk" prompt while it lives; the previous mode comes back.
class NoCriticalErrorPrompts {
public:
    NoCriticalErrorPrompts() : previous_(SetErrorMode(SEM_FAILCRITICALERRORS)) {}
    ~NoCriticalErrorPrompts() { SetErrorMode(previous_); }

private:
    UINT previous_;
};

FoundEntry EntryOf(const WIN32_FIND_DATAA& data) { return {data.dwFileAttributes, data.cFileName}; }

class Win32Search : public FolderSearch {
public:
    // FindFirstFileA has already delivered an entry along with the handle; it is kept here so that
    // Next can return it first.
    Win32Search(HANDLE handle, const WIN32_FIND_DATAA& first) : handle_(handle), first_(EntryOf(first)) {}
    ~Win32Search() override { FindClose(handle_); }

    std::optional<FoundEntry> Next() override {
        // Hands out the stored entry once and leaves first_ empty, so later calls go on to
        // FindNextFileA.
        if (first_) return std::exchange(first_, std::nullopt);
        NoCriticalErrorPrompts quiet;
        WIN32_FIND_DATAA data{};
        // The end of the listing and a read error look the same to the caller: no entry.
        if (!FindNextFileA(handle_, &data)) return std::nullopt;
        return EntryOf(data);
    }

private:
    HANDLE handle_;
    std::optional<FoundEntry> first_;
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
    WIN32_FIND_DATAA data{};
    HANDLE handle = FindFirstFileA(pattern.c_str(), &data);
    // A pattern that matches nothing also ends here, as an error and not as an empty search. No
    // Win32Search exists yet, so FindClose is not called on the invalid handle.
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
    char buffer[MAX_PATH] = {};
    DWORD length = GetCurrentDirectoryA(sizeof buffer, buffer);
    // A length at or above the buffer size is the size needed, not text written, so such a folder
    // gives an empty string just as a failure does.
    return length == 0 || length >= sizeof buffer ? std::string() : std::string(buffer, length);
}

std::string Win32Drives::DisplayName(const std::string& path) {
    NoCriticalErrorPrompts quiet;
    SHFILEINFOA info{};
    if (!SHGetFileInfoA(path.c_str(), 0, &info, sizeof info, SHGFI_DISPLAYNAME)) return "";
    return info.szDisplayName;
}

int Win32Drives::IconIndex(const std::string& path, bool open) {
    NoCriticalErrorPrompts quiet;
    SHFILEINFOA info{};
    // The index refers to the system image list, which the shell owns; no icon handle is created,
    // so there is nothing to destroy.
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
    IShellFolder* desktop = nullptr;
    if (FAILED(SHGetDesktopFolder(&desktop)) || !desktop) return false;
    std::vector<wchar_t> wide(MAX_PATH + 1, L'\0');
    bool shared = false;
    // The length -1 converts the terminating zero too. A path that does not fit in MAX_PATH
    // characters gives 0 and counts as not shared.
    if (MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide.data(), MAX_PATH) > 0) {
        LPITEMIDLIST item = nullptr;
        if (SUCCEEDED(desktop->ParseDisplayName(nullptr, nullptr, wide.data(), nullptr, &item, nullptr)) && item) {
            // In and out: it goes in as the attributes asked for and comes back with those the
            // item has, so the bit must be tested again after the call.
            SFGAOF attributes = SFGAO_SHARE;
            LPCITEMIDLIST items[] = {item};
            shared = SUCCEEDED(desktop->GetAttributesOf(1, items, &attributes)) && (attributes & SFGAO_SHARE);
            // The shell allocated the item list and the caller must free it, whether or not the
            // attributes could be read.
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
