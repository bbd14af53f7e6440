// The file version of a Windows program or library, from the fixed part of
// its VERSIONINFO resource. The image's structure is read by base/pe_image.h;
// every offset and count is checked against the file before it is followed.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/pe_image.h"
#include "package/filetable.h"

namespace vpack {

using base::ByteRange;

// Low = dwFileVersionLS, High = dwFileVersionMS; nothing for a file that is
// not a PE image, has no version resource or is damaged.
std::optional<package::FileVersion> ReadPeVersion(ByteRange& file);
std::optional<package::FileVersion> ReadPeVersion(std::string_view image);

}  // namespace vpack
