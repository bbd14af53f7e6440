// The file version of a Windows program or library, from the fixed part of
// its VERSIONINFO resource. The bytes come from outside: every offset and
// count is checked against the file before it is followed.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "package/filetable.h"

namespace vpack {

// Random access to a file's bytes.
class ByteRange {
public:
    virtual ~ByteRange() = default;
    virtual uint64_t Size() const = 0;
    // `count` bytes at `offset` into `out`; false when the file is shorter.
    virtual bool Read(uint64_t offset, size_t count, std::string& out) = 0;
};

// Low = dwFileVersionLS, High = dwFileVersionMS; nothing for a file that is
// not a PE image, has no version resource or is damaged.
std::optional<package::FileVersion> ReadPeVersion(ByteRange& file);
std::optional<package::FileVersion> ReadPeVersion(std::string_view image);

}  // namespace vpack
