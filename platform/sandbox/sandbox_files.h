// The file role of the sandbox: Windows semantics over a host folder,
// including share modes, the read-only attribute, a disk size limit and a
// record of the operations scheduled for the next start of Windows.
//
// Where it is simpler than Windows: short paths are the long paths unchanged;
// of the attributes only read-only and directory are kept; a file's version
// comes from the version reader given to it (none by default: every file then
// has no version resource).
#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/files.h"
#include "platform/registry.h"
#include "platform/sandbox/disk_quota.h"
#include "platform/sandbox/open_files.h"
#include "platform/sandbox/paths.h"

namespace platform::sandbox {

// One MoveFileExA call with DelayUntilReboot, as recorded.
struct PendingOperation {
    std::string From;
    std::optional<std::string> To;  // none: delete From
    bool ReplaceExisting = false;
};

// Reads the version resource of the file at a host path; nothing when it has none.
using VersionReader = std::function<std::optional<FixedFileVersion>(const std::filesystem::path&)>;

class SandboxFileSystem : public FileStore {
public:
    // With a registry, scheduled operations are also written to it the way
    // Windows keeps them (PendingFileRenameOperations).
    explicit SandboxFileSystem(const SandboxPaths& paths, Registry* registry = nullptr);

    Result<std::unique_ptr<File>> OpenRead(const std::string& path) override;
    bool FileExists(const std::string& path) override;
    Result<uint32_t> GetAttributes(const std::string& path) override;

    Result<std::unique_ptr<WritableFile>> OpenForWriting(const std::string& path, Disposition disposition,
                                                         uint32_t shareMode) override;
    Result<void> SetAttributes(const std::string& path, uint32_t bits) override;
    Result<void> CreateFolder(const std::string& path) override;
    Result<void> RemoveFolder(const std::string& path) override;
    Result<void> Copy(const std::string& from, const std::string& to) override;
    Result<void> Delete(const std::string& path) override;
    Result<void> Move(const std::string& from, const std::optional<std::string>& to, uint32_t flags) override;
    Result<std::string> MakeTempFile(const std::string& folder, const std::string& prefix) override;
    Result<std::string> ShortPath(const std::string& path) override;
    Result<std::string> FinalPath(const std::string& path) override;
    Result<uint32_t> DosDateTime(const std::string& path) override;
    Result<void> SetDosDateTime(const std::string& path, uint32_t dosDateTime) override;
    Result<int64_t> Length(const std::string& path) override;
    Result<FixedFileVersion> FileVersion(const std::string& path) override;
    Result<uint64_t> FreeSpace(const std::string& path) override;
    Result<std::string> ReadIniSection(const std::string& file, const std::string& section, uint32_t capacity) override;
    Result<void> WriteIniSection(const std::string& file, const std::string& section, std::string_view lines) override;
    Result<void> WriteIniString(const std::string& file, const std::string& section, const std::string& key,
                                const std::string& value) override;

    // Every drive shares one disk of this many bytes; none: the host's space.
    void SetDiskLimit(std::optional<uint64_t> bytes) { quota_->SetLimit(bytes); }
    // The operations scheduled for the next start, in the order they were made.
    const std::vector<PendingOperation>& PendingOperations() const { return pending_; }
    void SetVersionReader(VersionReader reader) { versionReader_ = std::move(reader); }

private:
    // The host path of an existing file or folder, or the Win32 code saying why not.
    std::expected<std::filesystem::path, uint32_t> Existing(const std::string& path) const;
    // The host path of a file that may be created: its folder must exist.
    std::expected<std::filesystem::path, uint32_t> Creatable(const std::string& path) const;
    bool IsReadOnly(const std::filesystem::path& host) const;
    Result<std::unique_ptr<WritableFile>> OpenHostForWriting(const std::filesystem::path& host, const std::string& path,
                                                             Disposition disposition, uint32_t shareMode);
    Result<void> MoveNow(const std::string& from, const std::string& to, uint32_t flags);
    void Schedule(PendingOperation operation);

    const SandboxPaths& paths_;
    Registry* registry_;
    std::shared_ptr<OpenFiles> open_ = std::make_shared<OpenFiles>();
    std::shared_ptr<DiskQuota> quota_;
    std::vector<PendingOperation> pending_;
    VersionReader versionReader_;
    uint32_t nextTempNumber_ = 1;
};

}  // namespace platform::sandbox
