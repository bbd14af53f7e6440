/*
 * Turns Windows paths into host paths, opens files there under Windows' sharing rules, and maps
 * attributes to host permission bits. Existing and Creatable are the common entry: they yield a
 * host path or the Win32 code that the public methods wrap into a Failure. An open then passes the
 * folder and read-only checks, takes a ticket from open_, and only then touches the host file. The
 * ticket moves into the returned SandboxFile, so a share claim belongs to the open file and not to
 * the call. Files opened for writing also share quota_ with this object.
 */
#include "platform/sandbox/sandbox_files.h"

#include <cerrno>
#include <cstdio>
#include <system_error>

#include <sys/stat.h>

#include "platform/sandbox/dos_time.h"
#include "platform/sandbox/error_text.h"
#include "platform/sandbox/sandbox_file.h"

namespace platform::sandbox {

namespace fs = std::filesystem;

// paths is kept by reference and must outlive this object. registry may be null; scheduled
// operations are then recorded only in pending_.
SandboxFileSystem::SandboxFileSystem(const SandboxPaths& paths, Registry* registry)
    : paths_(paths), registry_(registry), quota_(std::make_shared<DiskQuota>(paths.Root())) {}

// Split is called for its error alone, which takes precedence over one from ToHost. fs::exists
// follows links, so a link whose target is gone counts as missing.
std::expected<fs::path, uint32_t> SandboxFileSystem::Existing(const std::string& path) const {
    auto parts = paths_.Split(path);
    if (!parts) return std::unexpected(parts.error());
    auto host = paths_.ToHost(path);
    if (!host) return std::unexpected(host.error());
    std::error_code ec;
    if (fs::exists(*host, ec)) return *host;
    // Windows tells a missing file apart from a missing folder above it.
    return std::unexpected(fs::is_directory(host->parent_path(), ec) ? code::FileNotFound : code::PathNotFound);
}

// Checks the parent folder only. The path itself may already be a file, a read-only file or a
// folder, and callers have to test for that.
std::expected<fs::path, uint32_t> SandboxFileSystem::Creatable(const std::string& path) const {
    auto host = paths_.ToHost(path);
    if (!host) return std::unexpected(host.error());
    std::error_code ec;
    if (!fs::is_directory(host->parent_path(), ec)) return std::unexpected(code::PathNotFound);
    return *host;
}

// Only the owner's write bit decides: mode 0444 is read-only, 0644 is not. Folders, missing files
// and files whose status cannot be read count as not read-only, so callers can ask about a target
// that does not exist yet.
bool SandboxFileSystem::IsReadOnly(const fs::path& host) const {
    std::error_code ec;
    auto status = fs::status(host, ec);
    return !ec && fs::is_regular_file(status) && (status.permissions() & fs::perms::owner_write) == fs::perms::none;
}

Result<std::unique_ptr<File>> SandboxFileSystem::OpenRead(const std::string& path) {
    auto host = Existing(path);
    if (!host) return Failure(host.error(), "open", path);
    std::error_code ec;
    if (fs::is_directory(*host, ec)) return Failure(code::AccessDenied, "open", path);
    // Others may read and write the file meanwhile, but share::Delete is not granted.
    auto ticket = open_->TryOpen(host->string(), access::Read, share::Read | share::Write);
    if (!ticket) return Failure(code::SharingViolation, "open", path);
    std::FILE* file = std::fopen(host->c_str(), "rb");
    if (!file) return Failure(errno == ENOENT ? code::FileNotFound : code::AccessDenied, "open", path);
    // A reader gets no quota, since it cannot make the file grow.
    return std::make_unique<SandboxFile>(file, path, *host, std::move(*ticket), nullptr);
}

Result<std::unique_ptr<WritableFile>> SandboxFileSystem::OpenForWriting(const std::string& path,
                                                                        Disposition disposition, uint32_t shareMode) {
    const char* operation = disposition == Disposition::OpenExisting ? "open for writing" : "create";
    // OpenExisting needs the file itself, while the other dispositions need only its folder. The
    // same missing file is thus an error for the first and the normal case for the rest.
    auto host = disposition == Disposition::OpenExisting ? Existing(path) : Creatable(path);
    if (!host) return Failure(host.error(), operation, path);
    return OpenHostForWriting(*host, path, disposition, shareMode);
}

Result<std::unique_ptr<WritableFile>> SandboxFileSystem::OpenHostForWriting(const fs::path& host,
                                                                            const std::string& path,
                                                                            Disposition disposition,
                                                                            uint32_t shareMode) {
    const char* operation = disposition == Disposition::OpenExisting ? "open for writing" : "create";
    std::error_code ec;
    // symlink_status looks at the link itself, so CreateNew treats a dangling link as an existing
    // file, where fs::exists on the path would follow it and find nothing.
    if (disposition == Disposition::CreateNew && fs::exists(fs::symlink_status(host, ec)))
        return Failure(code::FileExists, operation, path);
    if (fs::is_directory(host, ec) || IsReadOnly(host)) return Failure(code::AccessDenied, operation, path);
    auto ticket = open_->TryOpen(host.string(), access::Read | access::Write, shareMode);
    if (!ticket) return Failure(code::SharingViolation, operation, path);
    // "x": the host creates the file only if it still does not exist.
    const char* mode = disposition == Disposition::CreateAlways ? "w+b"
                       : disposition == Disposition::CreateNew  ? "w+bx"
                                                                : "r+b";
    // "w+b" empties an existing file at the moment of opening, so the read-only check and the
    // ticket must come first. "r+b" keeps the content and fails with ENOENT if the file has
    // vanished since the lookup.
    std::FILE* file = std::fopen(host.c_str(), mode);
    if (!file && disposition == Disposition::CreateNew && errno == EEXIST)
        return Failure(code::FileExists, operation, path);
    if (!file) return Failure(errno == ENOENT ? code::FileNotFound : code::AccessDenied, operation, path);
    // Comes after the open, when CreateAlways has already emptied the old file.
    quota_->Measure();
    return std::make_unique<SandboxFile>(file, path, host, std::move(*ticket), quota_);
}

bool SandboxFileSystem::FileExists(const std::string& path) {
    auto host = Existing(path);
    std::error_code ec;
    return host && fs::is_regular_file(*host, ec);
}

Result<uint32_t> SandboxFileSystem::GetAttributes(const std::string& path) {
    auto host = Existing(path);
    if (!host) return Failure(host.error(), "get attributes", path);
    std::error_code ec;
    uint32_t bits = 0;
    if (fs::is_directory(*host, ec)) bits |= attr::Directory;
    if (IsReadOnly(*host)) bits |= attr::ReadOnly;
    // Archive stands in when nothing else applies, so the result is never 0 and Archive never
    // appears together with another bit.
    if (bits == 0) bits = attr::Archive;
    return bits;
}

// Only the ReadOnly bit has an effect. On a folder the call succeeds and changes nothing.
Result<void> SandboxFileSystem::SetAttributes(const std::string& path, uint32_t bits) {
    auto host = Existing(path);
    if (!host) return Failure(host.error(), "set attributes", path);
    std::error_code ec;
    if (fs::is_directory(*host, ec)) return {};
    // All three write bits go or come together: 0644 becomes 0444 with ReadOnly, and clearing it
    // again gives 0666, not the earlier 0644.
    fs::permissions(*host, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    bits & attr::ReadOnly ? fs::perm_options::remove : fs::perm_options::add, ec);
    if (ec) return Failure(code::AccessDenied, "set attributes", path);
    return {};
}

}  // namespace platform::sandbox
