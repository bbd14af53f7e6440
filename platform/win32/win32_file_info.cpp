// Queries on files and drives: dates, lengths, versions, free space.
#include <vector>

#include "platform/win32/version_routines.h"
#include "platform/win32/win32_files.h"
#include "platform/win32/windows_api.h"

namespace platform::win32 {

// version.dll is loaded from the system folder when the host is made, at
// a known moment; a failure is kept and told when a version is asked for.
Win32FileSystem::Win32FileSystem() { (void)Versions(); }

Result<uint32_t> Win32FileSystem::DosDateTime(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return LastError("get the date of", path);
    FILETIME local;
    WORD date = 0, time = 0;
    // File times are stored in UTC and DOS times are local, hence the two steps. The second fails
    // for years a DOS date cannot hold, such as those before 1980.
    if (!FileTimeToLocalFileTime(&data.ftLastWriteTime, &local) || !FileTimeToDosDateTime(&local, &date, &time))
        return LastError("get the date of", path);
    // Date in the high word, time in the low: noon on 1 January 2000 is date 0x2821 and time
    // 0x6000, together 0x28216000.
    return static_cast<uint32_t>(date) << 16 | time;
}

Result<void> Win32FileSystem::SetDosDateTime(const std::string& path, uint32_t dosDateTime) {
    // OpenExisting never creates the file, so a missing one is an error. The handle is closed when
    // this method returns.
    auto file = OpenForWriting(path, Disposition::OpenExisting, FILE_SHARE_READ);
    if (!file) return std::unexpected(file.error());
    return (*file)->SetDosDateTime(dosDateTime);
}

Result<int64_t> Win32FileSystem::Length(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return LastError("get the size of", path);
    // The query succeeds for folders too and leaves no error behind, so the code is supplied here.
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        return Fail(ERROR_ACCESS_DENIED, "get the size of", path, ErrorText(ERROR_ACCESS_DENIED));
    // Widened before the shift: high 1 and low 0x40000000 give 5368709120 bytes.
    return static_cast<int64_t>(data.nFileSizeHigh) << 32 | data.nFileSizeLow;
}

Result<FixedFileVersion> Win32FileSystem::FileVersion(const std::string& path) {
    const VersionRoutines& v = Versions();
    if (v.LoadError != ERROR_SUCCESS)
        return Fail(v.LoadError, "read the version of", path, "version.dll: " + ErrorText(v.LoadError));
    DWORD ignored = 0;
    DWORD size = v.GetFileVersionInfoSizeA(path.c_str(), &ignored);
    if (size == 0) return LastError("read the version of", path);
    std::vector<char> block(size);
    if (!v.GetFileVersionInfoA(path.c_str(), 0, size, block.data())) return LastError("read the version of", path);
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT fixedSize = 0;
    // The root block "\" holds the fixed version data. The pointer leads into block, so the
    // numbers are copied out before block is freed.
    if (!v.VerQueryValueA(block.data(), "\\", reinterpret_cast<void**>(&fixed), &fixedSize) || !fixed ||
        fixedSize < sizeof(VS_FIXEDFILEINFO))
        return Fail(ERROR_RESOURCE_TYPE_NOT_FOUND, "read the version of", path,
                    ErrorText(ERROR_RESOURCE_TYPE_NOT_FOUND));
    return FixedFileVersion{fixed->dwFileVersionMS, fixed->dwFileVersionLS};
}

Result<uint64_t> Win32FileSystem::FreeSpace(const std::string& path) {
    ULARGE_INTEGER available{}, total{}, free{};
    if (!GetDiskFreeSpaceExA(path.c_str(), &available, &total, &free)) return LastError("get the free space of", path);
    // What the calling user may still use, which a disk quota can make smaller than the free space
    // of the whole volume.
    return static_cast<uint64_t>(available.QuadPart);
}

}  // namespace platform::win32
