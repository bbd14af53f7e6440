// Little-endian encoding and compressed blocks, the writer's building bricks.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "base/le_bytes.h"

namespace package::writer {

inline void PutU8(std::string& out, uint8_t v) { out += static_cast<char>(v); }

inline void PutU16(std::string& out, uint16_t v) { base::AppendLe16(out, v); }
inline void PutU32(std::string& out, uint32_t v) { base::AppendLe32(out, v); }

inline void PutI32(std::string& out, int32_t v) { PutU32(out, static_cast<uint32_t>(v)); }

inline std::string LeU32(uint32_t v) { return base::Le32Bytes(v); }

// An Int32 length followed by one zlib stream of `data`; the empty string is
// the length 0 alone, which readers take as empty.
std::string CompressBlock(std::string_view data, const std::string& what);

}  // namespace package::writer
