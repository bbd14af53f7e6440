// Queries on files and drives in the sandbox: dates, lengths, versions, free space.
#include <sys/stat.h>

#include "platform/sandbox/dos_time.h"
#include "platform/sandbox/sandbox_file.h"
#include "platform/sandbox/sandbox_files.h"

namespace platform::sandbox {

namespace fs = std::filesystem;

Result<uint32_t> SandboxFileSystem::DosDateTime(const std::string& path) {
    auto host = Existing(path);
    if (!host) return Failure(host.error(), "get the date of", path);
    struct stat info;
    if (stat(host->c_str(), &info) != 0) return Failure(code::AccessDenied, "get the date of", path);
    return DosDateTimeOfTime(info.st_mtime);
}

// The date goes through a real handle, so the file must exist and be writable; a folder or a
// read-only file fails with AccessDenied.
Result<void> SandboxFileSystem::SetDosDateTime(const std::string& path, uint32_t dosDateTime) {
    auto file = OpenForWriting(path, Disposition::OpenExisting, share::Read);
    if (!file) return std::unexpected(file.error());
    // The handle is destroyed on return, and its destructor closes the file and sets the date once
    // more.
    return (*file)->SetDosDateTime(dosDateTime);
}

Result<int64_t> SandboxFileSystem::Length(const std::string& path) {
    auto host = Existing(path);
    if (!host) return Failure(host.error(), "get the size of", path);
    std::error_code ec;
    // A folder is refused here, since file_size gives no portable size for one.
    if (fs::is_directory(*host, ec)) return Failure(code::AccessDenied, "get the size of", path);
    auto size = fs::file_size(*host, ec);
    if (ec) return Failure(code::AccessDenied, "get the size of", path);
    return static_cast<int64_t>(size);
}

Result<FixedFileVersion> SandboxFileSystem::FileVersion(const std::string& path) {
    auto host = Existing(path);
    if (!host) return Failure(host.error(), "read the version of", path);
    std::optional<FixedFileVersion> version;
    // With no reader set, version stays empty and the call ends in ResourceDataNotFound, just as
    // for a file without a version.
    if (versionReader_) version = versionReader_(*host);
    if (!version) return Failure(code::ResourceDataNotFound, "read the version of", path);
    return *version;
}

Result<uint64_t> SandboxFileSystem::FreeSpace(const std::string& path) {
    auto parts = paths_.Split(path);
    if (!parts) return Failure(parts.error(), "get the free space of", path);
    std::error_code ec;
    // The first part names the drive's folder below the root, so a missing drive gives
    // PathNotFound, while a missing path on a present drive gives FileNotFound.
    if (!fs::is_directory(paths_.Root() / parts->front(), ec))
        return Failure(code::PathNotFound, "get the free space of", path);
    auto host = Existing(path);
    if (!host) return Failure(code::FileNotFound, "get the free space of", path);
    // A set limit replaces the host's figure. Without one, the answer is the space open to an
    // ordinary process on the file system holding the root.
    if (quota_->Limit()) return quota_->Free();
    auto space = fs::space(paths_.Root(), ec);
    if (ec) return Failure(code::AccessDenied, "get the free space of", path);
    return static_cast<uint64_t>(space.available);
}

}  // namespace platform::sandbox
