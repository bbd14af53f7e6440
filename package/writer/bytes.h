// Little-endian encoding and compressed blocks, the writer's building bricks.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace package::writer {

inline void PutU8(std::string& out, uint8_t v) { out += static_cast<char>(v); }

inline void PutU16(std::string& out, uint16_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8);
}

inline void PutU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>(v >> (8 * i) & 0xFF);
}

inline void PutI32(std::string& out, int32_t v) { PutU32(out, static_cast<uint32_t>(v)); }

inline std::string LeU32(uint32_t v) {
    std::string out;
    PutU32(out, v);
    return out;
}

// An Int32 length followed by one zlib stream of `data`; the empty string is
// the length 0 alone, which readers take as empty.
std::string CompressBlock(std::string_view data, const std::string& what);

}  // namespace package::writer
