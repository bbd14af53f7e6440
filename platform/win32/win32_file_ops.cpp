// Creating, copying, moving and removing files and folders.
#include "platform/win32/win32_files.h"
#include "platform/win32/windows_api.h"

namespace platform::win32 {

Result<void> Win32FileSystem::CreateFolder(const std::string& path) {
    if (CreateDirectoryA(path.c_str(), nullptr)) return {};
    // Saved at once, because the attribute query below may replace the last error.
    DWORD error = GetLastError();
    // A folder that is already there counts as success; a file of that name keeps the original
    // error.
    if (error == ERROR_ALREADY_EXISTS) {
        DWORD bits = GetFileAttributesA(path.c_str());
        if (bits != INVALID_FILE_ATTRIBUTES && (bits & FILE_ATTRIBUTE_DIRECTORY)) return {};
    }
    return Fail(error, "create folder", path, ErrorText(error));
}

Result<void> Win32FileSystem::RemoveFolder(const std::string& path) {
    // Succeeds only for an empty folder; the contents are not removed first.
    if (!RemoveDirectoryA(path.c_str())) return LastError("remove folder", path);
    return {};
}

Result<void> Win32FileSystem::Copy(const std::string& from, const std::string& to) {
    // FALSE lets the copy replace an existing target. The source goes into the operation text, so
    // that the message names both paths.
    if (!CopyFileA(from.c_str(), to.c_str(), FALSE)) return LastError("copy " + from + " to", to);
    return {};
}

Result<void> Win32FileSystem::Delete(const std::string& path) {
    if (!DeleteFileA(path.c_str())) return LastError("delete", path);
    return {};
}

Result<void> Win32FileSystem::Move(const std::string& from, const std::optional<std::string>& to, uint32_t flags) {
    // Without a target MoveFileExA gets a null name, which together with the delay-until-reboot
    // flag means deletion at the next start; the error text is chosen to match.
    if (!MoveFileExA(from.c_str(), to ? to->c_str() : nullptr, flags))
        return LastError(to ? "move " + from + " to" : std::string("schedule the deletion of"), to ? *to : from);
    return {};
}

Result<std::string> Win32FileSystem::MakeTempFile(const std::string& folder, const std::string& prefix) {
    char name[MAX_PATH + 1] = {};
    // The 0 makes the system pick an unused number and create the empty file, so the name is
    // already taken when it is returned. Only the first three characters of the prefix are used.
    if (!GetTempFileNameA(folder.c_str(), prefix.c_str(), 0, name))
        return LastError("create a temporary file in", folder);
    return std::string(name);
}

Result<std::string> Win32FileSystem::ShortPath(const std::string& path) {
    char buffer[MAX_PATH + 1] = {};
    DWORD length = GetShortPathNameA(path.c_str(), buffer, sizeof buffer);
    if (length == 0) return LastError("get the short name of", path);
    // Here the length is the size needed and the buffer holds no path. The call itself did not
    // fail, so the error code is supplied.
    if (length >= sizeof buffer)
        return Fail(ERROR_FILENAME_EXCED_RANGE, "get the short name of", path, ErrorText(ERROR_FILENAME_EXCED_RANGE));
    return std::string(buffer, length);
}

}  // namespace platform::win32

namespace platform::win32 {

namespace {

// Windows before Vista has no GetFinalPathNameByHandleA.
using FinalPathRoutine = DWORD(WINAPI*)(HANDLE, LPSTR, DWORD, DWORD);

FinalPathRoutine FinalPathOfHandle() {
    static FinalPathRoutine routine = reinterpret_cast<FinalPathRoutine>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "GetFinalPathNameByHandleA")));
    return routine;
}

}  // namespace

Result<std::string> Win32FileSystem::FinalPath(const std::string& path) {
    const char* operation = "find the final path of";
    FinalPathRoutine finalPath = FinalPathOfHandle();
    HANDLE handle = CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return LastError(operation, path);
    std::string buffer(1024, '\0');
    if (!finalPath) {
        CloseHandle(handle);
        return path;
    }
    DWORD length = finalPath(handle, buffer.data(), static_cast<DWORD>(buffer.size()), 0);
    DWORD error = GetLastError();
    CloseHandle(handle);
    if (length == 0) return Fail(error, operation, path, ErrorText(error));
    if (length >= buffer.size())
        return Fail(ERROR_FILENAME_EXCED_RANGE, operation, path, ErrorText(ERROR_FILENAME_EXCED_RANGE));
    buffer.resize(length);
    // "\\?\C:\..." and "\\?\UNC\server\share\...".
    if (buffer.starts_with("\\\\?\\UNC\\")) return "\\\\" + buffer.substr(8);
    if (buffer.starts_with("\\\\?\\")) return buffer.substr(4);
    return buffer;
}

}  // namespace platform::win32
