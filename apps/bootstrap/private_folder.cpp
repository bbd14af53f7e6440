#include "apps/bootstrap/private_folder.h"

#include <vector>

#include "apps/bootstrap/windows_api.h"
#include "platform/win32/wide_names.h"

namespace bootstrap {

namespace {

using platform::win32::Utf8Of;
using platform::win32::WideOf;

// In UTF-16: a temp folder outside the code page is a folder like any other.
std::wstring TempPath() {
    std::vector<wchar_t> buffer(MAX_PATH + 1);
    DWORD length = GetTempPathW(static_cast<DWORD>(buffer.size()), buffer.data());
    if (length >= buffer.size()) {
        buffer.resize(length + 1);
        length = GetTempPathW(static_cast<DWORD>(buffer.size()), buffer.data());
    }
    if (length == 0 || length >= buffer.size()) return {};
    std::wstring path(buffer.data(), length);
    if (path.back() != L'\\') path += L'\\';
    return path;
}

// A name nobody can guess in advance; that it is new is what CreateDirectory
// makes sure of.
std::string CandidateName(unsigned attempt) {
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    unsigned mixed = static_cast<unsigned>(counter.QuadPart) ^ (GetCurrentProcessId() << 16) ^ (attempt * 2654435761u);
    // "cbs" and eight hex digits, written out here: the C runtime's printf
    // family would bring its whole formatter into the bootstrap.
    std::string name = "cbs";
    for (int shift = 28; shift >= 0; shift -= 4) name += "0123456789abcdef"[(mixed >> shift) & 0xF];
    return name;
}

void DeleteOrSchedule(const std::wstring& path, bool folder) {
    for (int attempt = 0; attempt < 20; ++attempt) {
        if (folder ? RemoveDirectoryW(path.c_str()) : DeleteFileW(path.c_str())) return;
        if (GetLastError() == ERROR_FILE_NOT_FOUND || GetLastError() == ERROR_PATH_NOT_FOUND) return;
        // The runtime's image may be released a moment after its process ended.
        Sleep(100);
    }
    MoveFileExW(path.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
}

}  // namespace

PrivateFolder::PrivateFolder() {
    std::wstring temp = TempPath();
    if (temp.empty()) {
        error_ = GetLastError();
        return;
    }
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        std::wstring candidate = temp + WideOf(CandidateName(attempt));
        if (CreateDirectoryW(candidate.c_str(), nullptr)) {
            path_ = Utf8Of(candidate) + "\\";
            return;
        }
        error_ = GetLastError();
        if (error_ != ERROR_ALREADY_EXISTS) return;
    }
}

PrivateFolder::~PrivateFolder() {
    if (path_.empty()) return;
    std::wstring folder = WideOf(path_);
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((folder + L"*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
            DeleteOrSchedule(folder + found.cFileName, false);
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    DeleteOrSchedule(folder.substr(0, folder.size() - 1), true);
}

}  // namespace bootstrap
