/*
 * Reads and writes a host file through stdio while keeping the sandbox's own rules on top. The
 * quota pointer doubles as the write permission: without it, writing and dating are refused.
 * Writes are charged to the quota before they happen, and the size is tracked here because stdio
 * may still hold the data.
 */
#include "platform/sandbox/sandbox_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include "platform/sandbox/dos_time.h"

namespace platform::sandbox {

// Takes over `file`, which must be open; the destructor closes it.
SandboxFile::SandboxFile(std::FILE* file, std::string path, std::filesystem::path host, OpenFiles::Ticket ticket,
                         std::shared_ptr<DiskQuota> quota)
    : file_(file),
      path_(std::move(path)),
      host_(std::move(host)),
      ticket_(std::move(ticket)),
      quota_(std::move(quota)) {
    struct stat info;
    if (fstat(fileno(file_), &info) == 0) size_ = info.st_size;
}

// The date is set after fclose, whose flush could move it. The ticket, being a member, is released
// after both.
SandboxFile::~SandboxFile() {
    std::fclose(file_);
    if (stamped_) SetHostTime(host_, *stamped_);
}

Result<uint32_t> SandboxFile::Read(void* buffer, uint32_t count) {
    // Switching between writing and reading needs a positioning call.
    if (quota_ && fseeko(file_, ftello(file_), SEEK_SET) != 0) return Failure(code::ReadFault, "read", path_);
    size_t got = std::fread(buffer, 1, count, file_);
    // A short count without an error is the end of the file and is returned as it is, 0 at the
    // very end.
    if (got < count && std::ferror(file_)) return Failure(code::AccessDenied, "read", path_);
    return static_cast<uint32_t>(got);
}

Result<void> SandboxFile::Write(const void* buffer, uint32_t count) {
    if (!quota_) return Failure(code::AccessDenied, "write", path_);
    int64_t at = ftello(file_);
    if (at < 0 || fseeko(file_, at, SEEK_SET) != 0) return Failure(code::WriteFault, "write", path_);
    int64_t end = at + count;
    // Only growth is charged. With size 100, writing 30 bytes at 90 ends at 120 and takes 20;
    // overwriting inside the file takes 0.
    uint64_t growth = end > size_ ? static_cast<uint64_t>(end - size_) : 0;
    if (!quota_->Take(growth)) return Failure(code::DiskFull, "write", path_);
    if (std::fwrite(buffer, 1, count, file_) != count) return Failure(code::WriteFault, "write", path_);
    if (end > size_) size_ = end;
    // A write after SetDosDateTime makes the stamped date obsolete, so closing no longer restores
    // it.
    stamped_.reset();
    return {};
}

Result<void> SandboxFile::SetDosDateTime(uint32_t dosDateTime) {
    if (!quota_) return Failure(code::AccessDenied, "set the date of", path_);
    auto time = TimeOfDosDateTime(dosDateTime);
    if (!time) return Failure(code::InvalidParameter, "set the date of", path_);
    std::fflush(file_);
    if (!SetHostTime(host_, *time)) return Failure(code::AccessDenied, "set the date of", path_);
    stamped_ = *time;
    return {};
}

Result<void> SandboxFile::Seek(int64_t position) {
    if (position < 0 || fseeko(file_, position, SEEK_SET) != 0) return Failure(code::InvalidParameter, "seek", path_);
    return {};
}

Result<int64_t> SandboxFile::Position() { return static_cast<int64_t>(ftello(file_)); }

Result<int64_t> SandboxFile::Size() {
    if (quota_) return size_;
    struct stat info;
    if (fstat(fileno(file_), &info) != 0) return Failure(code::InvalidHandle, "get size", path_);
    return static_cast<int64_t>(info.st_size);
}

// Sets the access time to the same moment as the write time.
bool SetHostTime(const std::filesystem::path& host, std::time_t time) {
    struct timespec times[2];
    times[0].tv_sec = time;
    times[0].tv_nsec = 0;
    times[1] = times[0];
    return utimensat(AT_FDCWD, host.c_str(), times, 0) == 0;
}

}  // namespace platform::sandbox
