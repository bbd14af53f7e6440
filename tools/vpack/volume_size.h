// A volume size as publishers write it, on the command line and in the
// manifest: bytes, or KiB and MiB with a K or M suffix ("1440K").
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace vpack {

// Nothing for text that is no such size or exceeds 2 GiB - 1.
std::optional<int32_t> ParseVolumeSize(const std::string& text);

}  // namespace vpack
