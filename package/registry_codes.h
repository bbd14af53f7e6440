// The entry types of the registry block: what each byte that starts an entry
// means. Read by the installation, written and listed by vpack.
#pragma once
#include <cstdint>

namespace package::registry_code {

inline constexpr uint8_t OpenSubkey = 1;    // a subkey name ended by a zero byte; its entries follow
inline constexpr uint8_t ValueName = 2;     // the current value name, ended by a zero byte
inline constexpr uint8_t LogValue = 3;      // log the current value for removal, write nothing
inline constexpr uint8_t StringValue = 4;   // a string ended by a zero byte
inline constexpr uint8_t DwordValue = 5;    // 4 bytes, little-endian
inline constexpr uint8_t BinaryValue = 6;   // a 4-byte length, then the bytes
inline constexpr uint8_t LogWholeKey = 31;  // log the whole key for removal
inline constexpr uint8_t EndOfKey = 255;    // ends a key's entries

}  // namespace package::registry_code
