#include "tools/vpack/volume_size.h"

#include <algorithm>
#include <climits>

namespace vpack {

std::optional<int32_t> ParseVolumeSize(const std::string& text) {
    size_t digits = std::min(text.find_first_not_of("0123456789"), text.size());
    if (digits == 0 || digits > 10) return std::nullopt;
    std::string suffix = text.substr(digits);
    long long scale = suffix.empty()                     ? 1
                      : (suffix == "K" || suffix == "k") ? 1024
                      : (suffix == "M" || suffix == "m") ? 1 << 20
                                                         : 0;
    if (scale == 0) return std::nullopt;
    long long value = std::stoll(text.substr(0, digits)) * scale;
    if (value > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(value);
}

}  // namespace vpack
