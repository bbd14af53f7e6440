// The registry block listed back for the dump: the entries the runtime acts
// on, in its order, as data and as lines of text.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vpack {

// What the runtime does for one entry of a block.
enum class RegistryAction { OpenKey, String, Dword, Binary, RemoveValue, RemoveKey };
const char* RegistryActionName(RegistryAction action);  // "key", "string", ..., "remove key"

struct RegistryBlockEntry {
    std::string Key;  // the full path, root first, joined by "\"
    RegistryAction Action = RegistryAction::OpenKey;
    std::string ValueName;  // for the value actions
    std::string Data;       // the string, or the bytes of a binary value
    uint32_t Number = 0;    // a dword's value
};

struct DecodedRegistryBlock {
    std::vector<RegistryBlockEntry> Entries;  // in the order the runtime acts on them
    std::optional<size_t> DamagedAt;          // the byte where a damaged block stops making sense
};

// The entries of a block, walked as the runtime's interpreter walks it.
DecodedRegistryBlock DecodeRegistryBlock(std::string_view block);

// One line per entry, as the runtime would act on it; a damaged block ends
// with a line saying where.
std::vector<std::string> DescribeRegistryBlock(std::string_view block);

}  // namespace vpack
