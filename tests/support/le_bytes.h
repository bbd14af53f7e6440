// Little-endian numbers written into a byte string, for tests that build
// images byte by byte; the string grows as needed.
#pragma once
#include <cstdint>
#include <string>

#include "base/le_bytes.h"

namespace test_support {

inline void Put16(std::string& b, size_t at, uint16_t v) {
    if (b.size() < at + 2) b.resize(at + 2);
    base::StoreLe16(&b[at], v);
}

inline void Put32(std::string& b, size_t at, uint32_t v) {
    if (b.size() < at + 4) b.resize(at + 4);
    base::StoreLe32(&b[at], v);
}

}  // namespace test_support
