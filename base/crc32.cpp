#include "base/crc32.h"

#include <zlib.h>

namespace base {

uint32_t UpdateCrc32(uint32_t crc, const void* data, size_t length) {
    auto bytes = static_cast<const Bytef*>(data);
    // zlib takes at most a uInt per call.
    while (length > 0) {
        uInt chunk = length > 0x40000000u ? 0x40000000u : static_cast<uInt>(length);
        crc = static_cast<uint32_t>(crc32(crc, bytes, chunk));
        bytes += chunk;
        length -= chunk;
    }
    return crc;
}

}  // namespace base
