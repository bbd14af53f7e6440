// An open file of the sandbox: a host file plus its place in the share-mode
// table, and for writable files the disk quota its writes count against.
#pragma once
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>

#include "platform/files.h"
#include "platform/sandbox/disk_quota.h"
#include "platform/sandbox/error_text.h"
#include "platform/sandbox/open_files.h"

namespace platform::sandbox {

inline std::unexpected<OsError> Failure(uint32_t c, const std::string& operation, const std::string& path) {
    return Fail(c, operation, path, ErrorText(c));
}

class SandboxFile : public WritableFile {
public:
    // Without a quota the file was opened for reading only.
    SandboxFile(std::FILE* file, std::string path, std::filesystem::path host, OpenFiles::Ticket ticket,
                std::shared_ptr<DiskQuota> quota);
    ~SandboxFile() override;

    Result<uint32_t> Read(void* buffer, uint32_t count) override;
    Result<void> Write(const void* buffer, uint32_t count) override;
    Result<void> SetDosDateTime(uint32_t dosDateTime) override;
    Result<void> Seek(int64_t position) override;
    Result<int64_t> Position() override;
    Result<int64_t> Size() override;
    const std::string& Path() const override { return path_; }

private:
    std::FILE* file_;
    std::string path_;
    std::filesystem::path host_;
    OpenFiles::Ticket ticket_;
    std::shared_ptr<DiskQuota> quota_;
    int64_t size_ = 0;
    // A date set through the handle is set again after closing, which
    // flushes buffered data and would otherwise move the date.
    std::optional<std::time_t> stamped_;
};

// Sets a host file's last-write time; false when that fails.
bool SetHostTime(const std::filesystem::path& host, std::time_t time);

}  // namespace platform::sandbox
