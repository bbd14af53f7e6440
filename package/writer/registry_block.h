// The registry block: registry values in the friendly form of a manifest,
// encoded into the byte-coded block the runtime interprets.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace package::writer {

enum class RegistryValueType { String, Dword, Binary, RemoveValue, RemoveKey };

struct RegistryValue {
    std::string Name;  // "" or "(Default)": the key's default value
    RegistryValueType Type = RegistryValueType::String;
    std::string Data;  // the string, or the bytes of a binary value
    uint32_t Number = 0;
};

// The values of one key. Keys that share a path are merged.
struct RegistryKey {
    std::string Root;  // "HKEY_CURRENT_USER" or "HKEY_LOCAL_MACHINE"
    std::string Path;  // subkeys joined by "\"; empty for the root key itself
    std::vector<RegistryValue> Values;
};

// Each key's values come before its subkeys; roots and subkeys keep the order
// in which they first appear. base::Exception for what the block cannot hold
// (another root, an empty subkey name, a zero byte in a name or string).
std::string EncodeRegistryBlock(const std::vector<RegistryKey>& keys);

}  // namespace package::writer
