/*
 * Ties a temporary folder's life to an object: the constructor makes it, the destructor empties
 * and removes it. Creation itself decides whether a candidate name is free, so a taken name leads
 * to the next attempt and a different error ends the search. An empty path_ marks failure and
 * tells the destructor that there is nothing to remove.
 */
#include "apps/bootstrap/private_folder.h"

#include <cstdio>
#include <vector>

#include "apps/bootstrap/windows_api.h"

namespace bootstrap {

namespace {

std::string TempPath() {
    std::vector<char> buffer(MAX_PATH + 1);
    DWORD length = GetTempPathA(static_cast<DWORD>(buffer.size()), buffer.data());
    // On a short buffer the call returns the size it needs instead of the length written, so the
    // second call gets a buffer of that size.
    if (length >= buffer.size()) {
        buffer.resize(length + 1);
        length = GetTempPathA(static_cast<DWORD>(buffer.size()), buffer.data());
    }
    if (length == 0 || length >= buffer.size()) return {};
    std::string path(buffer.data(), length);
    if (path.back() != '\\') path += '\\';
    return path;
}

// A name nobody can guess in advance; that it is new is what CreateDirectory
// makes sure of.
std::string CandidateName(unsigned attempt) {
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    unsigned mixed = static_cast<unsigned>(counter.QuadPart) ^ (GetCurrentProcessId() << 16) ^ (attempt * 2654435761u);
    char name[16];
    std::snprintf(name, sizeof name, "cbs%08x", mixed);
    return name;
}

// Tries 20 times, 100 ms apart, so about two seconds pass before the deletion is left to the
// restart. A path that is already gone counts as done.
void DeleteOrSchedule(const std::string& path, bool folder) {
    for (int attempt = 0; attempt < 20; ++attempt) {
        if (folder ? RemoveDirectoryA(path.c_str()) : DeleteFileA(path.c_str())) return;
        if (GetLastError() == ERROR_FILE_NOT_FOUND || GetLastError() == ERROR_PATH_NOT_FOUND) return;
        // The runtime's image may be released a moment after its process ended.
        Sleep(100);
    }
    MoveFileExA(path.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
}

}  // namespace

PrivateFolder::PrivateFolder() {
    std::string temp = TempPath();
    if (temp.empty()) {
        error_ = GetLastError();
        return;
    }
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        std::string candidate = temp + CandidateName(attempt);
        if (CreateDirectoryA(candidate.c_str(), nullptr)) {
            path_ = candidate + "\\";
            return;
        }
        error_ = GetLastError();
        if (error_ != ERROR_ALREADY_EXISTS) return;
    }
}

PrivateFolder::~PrivateFolder() {
    if (path_.empty()) return;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((path_ + "*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            // This also passes over the "." and ".." entries.
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
            DeleteOrSchedule(path_ + found.cFileName, false);
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    // The folder comes last because only an empty one can be removed; its name is passed without
    // the closing backslash.
    DeleteOrSchedule(path_.substr(0, path_.size() - 1), true);
}

}  // namespace bootstrap
