// The file part of the operating-system interface.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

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

// The failure of a read that reached the end of the file.
OsError EndOfFile(const std::string& path);

// Reads exactly `count` bytes or fails: a short read is HandleEof with the
// system's text for it.
[[nodiscard]] Result<void> ReadExact(File& file, void* buffer, uint32_t count);

}  // namespace platform
