// The standard CRC-32 (reflected polynomial 0xEDB88320, preset and final
// inversion). Chainable: start with 0 and feed the previous result back in.
#pragma once
#include <cstddef>
#include <cstdint>

namespace base {

uint32_t UpdateCrc32(uint32_t crc, const void* data, size_t length);

}  // namespace base
