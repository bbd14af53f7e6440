/*
 * Serves files from contents held in memory. OpenRead looks a path up and hands out a MemoryFile,
 * a read-only view with a position of its own, so several can be open on the same contents. Paths
 * that are not in the map fail with FileNotFound.
 */
#include "tests/support/memory_files.h"

#include <cstring>

namespace test_support {

namespace {

class MemoryFile : public platform::File {
public:
    MemoryFile(const std::string& data, std::string path) : data_(data), path_(std::move(path)) {}

    platform::Result<uint32_t> Read(void* buffer, uint32_t count) override {
        // Seek may go past the end; returning here keeps the subtraction below from wrapping.
        if (at_ >= static_cast<int64_t>(data_.size())) return 0u;
        // With 10 bytes and the position at 8, a request for 4 gives 2.
        size_t n = std::min<size_t>(count, data_.size() - static_cast<size_t>(at_));
        std::memcpy(buffer, data_.data() + at_, n);
        at_ += static_cast<int64_t>(n);
        return static_cast<uint32_t>(n);
    }
    platform::Result<void> Seek(int64_t position) override {
        // Read's casts to size_t rely on a position that is never negative.
        if (position < 0) return platform::Fail(platform::code::InvalidParameter, "seek", path_, "bad position");
        at_ = position;
        return {};
    }
    platform::Result<int64_t> Position() override { return at_; }
    platform::Result<int64_t> Size() override { return static_cast<int64_t>(data_.size()); }
    const std::string& Path() const override { return path_; }

private:
    // A reference, not a copy: the string must outlive the file.
    const std::string& data_;
    std::string path_;
    int64_t at_ = 0;
};

}  // namespace

platform::Result<std::unique_ptr<platform::File>> MemoryFileSystem::OpenRead(const std::string& path) {
    auto it = files_.find(path);
    if (it == files_.end())
        return platform::Fail(platform::code::FileNotFound, "open", path, "The system cannot find the file specified.");
    return std::make_unique<MemoryFile>(it->second, path);
}

platform::Result<uint32_t> MemoryFileSystem::GetAttributes(const std::string& path) {
    if (!files_.count(path))
        return platform::Fail(platform::code::FileNotFound, "get attributes", path,
                              "The system cannot find the file specified.");
    return platform::attr::Archive;
}

}  // namespace test_support
