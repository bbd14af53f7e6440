#include "platform/sandbox/sandbox_files.h"

#include <cerrno>
#include <cstdio>
#include <system_error>

#include <sys/stat.h>

#include "platform/sandbox/error_text.h"

namespace platform::sandbox {

namespace fs = std::filesystem;

namespace {

std::unexpected<OsError> Failure(uint32_t c, const char* operation, const std::string& path) {
    return Fail(c, operation, path, ErrorText(c));
}

class SandboxFile : public File {
public:
    SandboxFile(std::FILE* file, std::string path) : file_(file), path_(std::move(path)) {}
    ~SandboxFile() override { std::fclose(file_); }

    Result<uint32_t> Read(void* buffer, uint32_t count) override {
        size_t got = std::fread(buffer, 1, count, file_);
        if (got < count && std::ferror(file_)) return Failure(code::AccessDenied, "read", path_);
        return static_cast<uint32_t>(got);
    }

    Result<void> Seek(int64_t position) override {
        if (position < 0) return Failure(code::InvalidParameter, "seek", path_);
        if (fseeko(file_, position, SEEK_SET) != 0) return Failure(code::InvalidParameter, "seek", path_);
        return {};
    }

    Result<int64_t> Position() override { return static_cast<int64_t>(ftello(file_)); }

    Result<int64_t> Size() override {
        struct stat info;
        if (fstat(fileno(file_), &info) != 0) return Failure(code::InvalidHandle, "get size", path_);
        return static_cast<int64_t>(info.st_size);
    }

    const std::string& Path() const override { return path_; }

private:
    std::FILE* file_;
    std::string path_;
};

}  // namespace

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

Result<std::unique_ptr<File>> SandboxFileSystem::OpenRead(const std::string& path) {
    auto host = Existing(path);
    if (!host) return Failure(host.error(), "open", path);
    std::error_code ec;
    if (fs::is_directory(*host, ec)) return Failure(code::AccessDenied, "open", path);
    std::FILE* file = std::fopen(host->c_str(), "rb");
    if (!file) return Failure(errno == ENOENT ? code::FileNotFound : code::AccessDenied, "open", path);
    return std::make_unique<SandboxFile>(file, path);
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
    auto status = fs::status(*host, ec);
    uint32_t bits = 0;
    if (fs::is_directory(status)) bits |= attr::Directory;
    if ((status.permissions() & fs::perms::owner_write) == fs::perms::none) bits |= attr::ReadOnly;
    if (bits == 0) bits = attr::Archive;
    return bits;
}

}  // namespace platform::sandbox
