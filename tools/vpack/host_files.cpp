#include "tools/vpack/host_files.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/errors.h"
#include "platform/sandbox/error_text.h"

namespace vpack {

namespace fs = std::filesystem;
using platform::Result;

namespace {

std::unexpected<platform::OsError> Failure(uint32_t code, const char* operation, const std::string& path) {
    return platform::Fail(code, operation, path, platform::sandbox::ErrorText(code));
}

// As Windows tells them apart: a missing file in an existing folder, or a
// path whose folder is missing.
uint32_t CodeOf(int error, const std::string& path) {
    switch (error) {
        case ENOENT: {
            std::error_code ec;
            fs::path folder = fs::path(path).parent_path();
            bool folderExists = folder.empty() || fs::is_directory(folder, ec);
            return folderExists ? platform::code::FileNotFound : platform::code::PathNotFound;
        }
        case ENOTDIR: return platform::code::PathNotFound;
        default: return platform::code::AccessDenied;
    }
}

class HostFile : public platform::File {
public:
    HostFile(std::FILE* file, std::string path) : file_(file), path_(std::move(path)) {}
    ~HostFile() override { std::fclose(file_); }

    Result<uint32_t> Read(void* buffer, uint32_t count) override {
        size_t got = std::fread(buffer, 1, count, file_);
        // A short count without the stream's error flag is the end of the file and is returned as
        // a success, down to 0.
        if (got < count && std::ferror(file_)) return Failure(platform::code::AccessDenied, "read", path_);
        return static_cast<uint32_t>(got);
    }

    Result<void> Seek(int64_t position) override {
        if (position < 0 || fseeko(file_, position, SEEK_SET) != 0)
            return Failure(platform::code::InvalidParameter, "seek", path_);
        return {};
    }

    Result<int64_t> Position() override { return static_cast<int64_t>(ftello(file_)); }

    Result<int64_t> Size() override {
        struct stat info;
        if (fstat(fileno(file_), &info) != 0) return Failure(platform::code::InvalidHandle, "get size", path_);
        return static_cast<int64_t>(info.st_size);
    }

    const std::string& Path() const override { return path_; }

private:
    std::FILE* file_;
    std::string path_;
};

}  // namespace

Result<std::unique_ptr<platform::File>> HostFileSystem::OpenRead(const std::string& path) {
    std::error_code ec;
    // On Linux fopen can open a directory for reading and only the later read fails, so
    // directories are refused here.
    if (fs::is_directory(path, ec)) return Failure(platform::code::AccessDenied, "open", path);
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return Failure(CodeOf(errno, path), "open", path);
    return std::make_unique<HostFile>(file, path);
}

bool HostFileSystem::FileExists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

Result<uint32_t> HostFileSystem::GetAttributes(const std::string& path) {
    struct stat info;
    if (stat(path.c_str(), &info) != 0) return Failure(CodeOf(errno, path), "get attributes", path);
    uint32_t bits = S_ISDIR(info.st_mode) ? platform::attr::Directory : 0;
    // Tests the owner's write bit, not whether this process may write.
    if ((info.st_mode & S_IWUSR) == 0) bits |= platform::attr::ReadOnly;
    return bits ? bits : platform::attr::Archive;
}

std::string ReadHostFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // Tests in, not bytes: an empty file inserts no characters, which sets the fail bit of bytes,
    // yet "" is its proper result.
    if (!in) throw base::Exception("Cannot read " + path.string() + ".");
    return bytes.str();
}

}  // namespace vpack
