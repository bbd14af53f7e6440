// The package's byte order, little-endian, both ways: the one place where
// numbers become bytes and bytes numbers. Callers check the room first.
#pragma once
#include <cstdint>
#include <string>

namespace base {

inline uint16_t LoadLe16(const void* bytes) {
    auto b = static_cast<const unsigned char*>(bytes);
    return static_cast<uint16_t>(b[0] | b[1] << 8);
}

inline uint32_t LoadLe32(const void* bytes) {
    auto b = static_cast<const unsigned char*>(bytes);
    return static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 | static_cast<uint32_t>(b[2]) << 16 |
           static_cast<uint32_t>(b[3]) << 24;
}

inline void StoreLe16(void* bytes, uint16_t v) {
    auto b = static_cast<unsigned char*>(bytes);
    b[0] = static_cast<unsigned char>(v);
    b[1] = static_cast<unsigned char>(v >> 8);
}

inline void StoreLe32(void* bytes, uint32_t v) {
    auto b = static_cast<unsigned char*>(bytes);
    StoreLe16(b, static_cast<uint16_t>(v));
    StoreLe16(b + 2, static_cast<uint16_t>(v >> 16));
}

inline void AppendLe16(std::string& out, uint16_t v) {
    char b[2];
    StoreLe16(b, v);
    out.append(b, 2);
}

inline void AppendLe32(std::string& out, uint32_t v) {
    char b[4];
    StoreLe32(b, v);
    out.append(b, 4);
}

// The four bytes of `v`.
inline std::string Le32Bytes(uint32_t v) {
    std::string out;
    AppendLe32(out, v);
    return out;
}

}  // namespace base
