// Little-endian numbers written into a byte string, for tests that build
// images byte by byte; the string grows as needed.
#pragma once
#include <cstdint>
#include <string>

namespace test_support {

inline void Put16(std::string& b, size_t at, uint16_t v) {
    if (b.size() < at + 2) b.resize(at + 2);
    b[at] = static_cast<char>(v & 0xFF);
    b[at + 1] = static_cast<char>(v >> 8);
}

inline void Put32(std::string& b, size_t at, uint32_t v) {
    Put16(b, at, static_cast<uint16_t>(v));
    Put16(b, at + 2, static_cast<uint16_t>(v >> 16));
}

}  // namespace test_support
