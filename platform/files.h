// The file part of the operating-system interface.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/oserror.h"

namespace platform {

// Attribute bits as Windows reports them.
namespace attr {
inline constexpr uint32_t ReadOnly = 0x01;
inline constexpr uint32_t Hidden = 0x02;
inline constexpr uint32_t System = 0x04;
inline constexpr uint32_t Directory = 0x10;
inline constexpr uint32_t Archive = 0x20;
inline constexpr uint32_t Normal = 0x80;
}  // namespace attr

// An open file. Positions are byte offsets from the start of the file.
class File {
public:
    virtual ~File() = default;
    // Reads up to `count` bytes; fewer only at the end of the file (0 there).
    [[nodiscard]] virtual Result<uint32_t> Read(void* buffer, uint32_t count) = 0;
    [[nodiscard]] virtual Result<void> Seek(int64_t position) = 0;
    [[nodiscard]] virtual Result<int64_t> Position() = 0;
    [[nodiscard]] virtual Result<int64_t> Size() = 0;
    virtual const std::string& Path() const = 0;
};

class FileSystem {
public:
    virtual ~FileSystem() = default;
    // Opens an existing file for reading only, letting others read and write it.
    // FileNotFound / PathNotFound when it is missing, AccessDenied for a folder.
    [[nodiscard]] virtual Result<std::unique_ptr<File>> OpenRead(const std::string& path) = 0;
    // True only for an existing file; a folder does not count.
    virtual bool FileExists(const std::string& path) = 0;
    // The attribute bits of a file or folder.
    [[nodiscard]] virtual Result<uint32_t> GetAttributes(const std::string& path) = 0;
};

// Share-mode bits of an open: what others may do with the file while this
// handle is open (FILE_SHARE_READ, _WRITE, _DELETE). An open fails with
// SharingViolation when it asks for what an earlier handle denies, or denies
// what an earlier handle already does. Deleting, moving or replacing a file
// needs delete sharing, which none of the opens here grant: any open handle
// blocks them.
namespace share {
inline constexpr uint32_t None = 0;
inline constexpr uint32_t Read = 1;
inline constexpr uint32_t Write = 2;
inline constexpr uint32_t Delete = 4;
}  // namespace share

// MoveFileExA flags.
namespace move {
inline constexpr uint32_t ReplaceExisting = 1;
inline constexpr uint32_t CopyAllowed = 2;
inline constexpr uint32_t DelayUntilReboot = 4;
}  // namespace move

// How OpenForWriting treats the path (CreateFileA's creation disposition).
enum class Disposition {
    CreateAlways,  // create the file, or truncate an existing one to zero length
    OpenExisting,  // open an existing file as it is; FileNotFound when missing
    CreateNew,     // create the file only when nothing has its name; FileExists otherwise
};

// A file open for reading and writing.
class WritableFile : public File {
public:
    // Writes all `count` bytes at the current position or fails: DiskFull
    // when the disk has no room (nothing of that write then counts).
    [[nodiscard]] virtual Result<void> Write(const void* buffer, uint32_t count) = 0;
    // Sets the last-write time from a DOS date-time in local time (the date in
    // the high 16 bits); seconds are even.
    [[nodiscard]] virtual Result<void> SetDosDateTime(uint32_t dosDateTime) = 0;
};

// The fixed part of a version resource (VS_FIXEDFILEINFO): the file version
// as two 32-bit words.
struct FixedFileVersion {
    uint32_t Ms = 0;  // dwFileVersionMS: major << 16 | minor
    uint32_t Ls = 0;  // dwFileVersionLS: build << 16 | revision
};

// The whole file role: reading (FileSystem) plus everything that creates,
// changes or removes files and folders, and the queries an installation makes.
// Each operation follows the Win32 call named in its comment; the codes listed
// are the ones a caller may branch on.
class FileStore : public FileSystem {
public:
    // CreateFileA with read and write access. CreateAlways: PathNotFound when
    // the folder is missing, AccessDenied for a folder or a read-only file.
    // OpenExisting: FileNotFound when missing. CreateNew: FileExists when a
    // file or folder has the name (it is left as it is), PathNotFound when
    // the folder is missing. SharingViolation when another
    // handle conflicts (see `share`).
    [[nodiscard]] virtual Result<std::unique_ptr<WritableFile>> OpenForWriting(const std::string& path,
                                                                               Disposition disposition,
                                                                               uint32_t shareMode) = 0;
    // SetFileAttributesA. The read-only bit makes opens for writing, copies onto
    // the file and its deletion fail with AccessDenied.
    [[nodiscard]] virtual Result<void> SetAttributes(const std::string& path, uint32_t bits) = 0;

    // CreateDirectoryA, except that an existing folder is success.
    // AlreadyExists when a file has the name; PathNotFound when the parent is missing.
    [[nodiscard]] virtual Result<void> CreateFolder(const std::string& path) = 0;
    // RemoveDirectoryA: DirNotEmpty for a folder that holds anything,
    // FileNotFound / PathNotFound when missing, Directory for a file.
    [[nodiscard]] virtual Result<void> RemoveFolder(const std::string& path) = 0;

    // CopyFileA replacing an existing destination; the copy keeps the
    // source's last-write time. FileNotFound for a missing source, AccessDenied
    // for a folder (either side) or a read-only destination, SharingViolation
    // when the source is open without read sharing or the destination is open
    // without read and write sharing.
    [[nodiscard]] virtual Result<void> Copy(const std::string& from, const std::string& to) = 0;
    // DeleteFileA: FileNotFound / PathNotFound when missing, AccessDenied for a
    // folder or a read-only file, SharingViolation while any handle is open.
    [[nodiscard]] virtual Result<void> Delete(const std::string& path) = 0;
    // MoveFileExA. Without DelayUntilReboot the file (or folder) moves now:
    // AlreadyExists when the destination exists and ReplaceExisting is not
    // given, SharingViolation while the source is open, AccessDenied when a
    // replaced destination is open or read-only. With DelayUntilReboot the
    // operation is only recorded for the next start of Windows (as the value
    // PendingFileRenameOperations under HKLM\System\CurrentControlSet\Control    // Session Manager); nothing is
    // checked, and no new name (`to` empty) schedules a deletion.
    [[nodiscard]] virtual Result<void> Move(const std::string& from, const std::optional<std::string>& to,
                                            uint32_t flags) = 0;

    // GetTempFileNameA with unique number 0: creates an empty file named
    // `prefix` (its first three characters) + a hexadecimal number + ".tmp" in
    // `folder` (with or without a trailing "") and returns its full path.
    // Directory when the folder does not exist.
    [[nodiscard]] virtual Result<std::string> MakeTempFile(const std::string& folder, const std::string& prefix) = 0;
    // GetShortPathNameA: the 8.3 form of an existing path; FileNotFound when
    // the path does not exist.
    [[nodiscard]] virtual Result<std::string> ShortPath(const std::string& path) = 0;
    // GetFinalPathNameByHandleA on the file or folder opened with backup
    // semantics: where the system takes `path` to, every link, junction and
    // other reparse point on the way followed, as a full path ("C:\a\b" or
    // "\\server\share\a", without the "\\?\" prefix). FileNotFound /
    // PathNotFound when it does not exist; a location that has no such name
    // fails too.
    [[nodiscard]] virtual Result<std::string> FinalPath(const std::string& path) = 0;

    // The last-write time of a file as a DOS date-time in local time.
    [[nodiscard]] virtual Result<uint32_t> DosDateTime(const std::string& path) = 0;
    // Opens the file for reading and writing and sets its last-write time.
    [[nodiscard]] virtual Result<void> SetDosDateTime(const std::string& path, uint32_t dosDateTime) = 0;
    // The length of a file in bytes.
    [[nodiscard]] virtual Result<int64_t> Length(const std::string& path) = 0;

    // GetFileVersionInfoSizeA, GetFileVersionInfoA and VerQueryValueA "":
    // the fixed file version. ResourceDataNotFound or ResourceTypeNotFound for
    // a file without a version resource; FileNotFound when missing.
    [[nodiscard]] virtual Result<FixedFileVersion> FileVersion(const std::string& path) = 0;

    // GetDiskFreeSpaceExA: the bytes free for the caller on the drive that
    // holds `path` (a root such as "C:" or any existing folder).
    // PathNotFound for a drive that does not exist.
    [[nodiscard]] virtual Result<uint64_t> FreeSpace(const std::string& path) = 0;

    // GetPrivateProfileSectionA with a buffer of `capacity` bytes: the lines
    // "key=value" of the section, each followed by a zero byte (the buffer's
    // final extra zero is not part of the result). A missing file or section
    // gives an empty text. A section longer than capacity - 2 characters is
    // cut to that length, its last line without its zero, as Windows cuts it;
    // a result of exactly capacity - 2 characters may therefore be cut.
    [[nodiscard]] virtual Result<std::string> ReadIniSection(const std::string& file, const std::string& section,
                                                             uint32_t capacity) = 0;
    // WritePrivateProfileSectionA: replaces the section's lines by `lines`, a
    // series of zero-terminated "key=value" lines as ReadIniSection returns
    // them; creates the section and the file when missing (PathNotFound when
    // the folder is missing).
    [[nodiscard]] virtual Result<void> WriteIniSection(const std::string& file, const std::string& section,
                                                       std::string_view lines) = 0;
    // WritePrivateProfileStringA: sets the value of `key` (found without regard
    // to case, keeping its spelling) or appends the key to the section.
    [[nodiscard]] virtual Result<void> WriteIniString(const std::string& file, const std::string& section,
                                                      const std::string& key, const std::string& value) = 0;
};

// Writes all of `bytes` or fails.
[[nodiscard]] inline Result<void> WriteAll(WritableFile& file, std::string_view bytes) {
    return file.Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
}

// The failure of a read that reached the end of the file.
OsError EndOfFile(const std::string& path);

// Reads exactly `count` bytes or fails: a short read is HandleEof with the
// system's text for it.
[[nodiscard]] Result<void> ReadExact(File& file, void* buffer, uint32_t count);

}  // namespace platform
