/*
 * Builds root names and typed value access on top of the virtual QueryValue and SetValue, so that
 * each RegistryKey implementation shares one byte layout for strings, numbers and binary data.
 * Errors from those two calls pass through unchanged.
 */
#include "platform/registry.h"

#include "base/ansi.h"
#include "base/le_bytes.h"

namespace platform {

const char* RootKeyName(RootKey root) {
    switch (root) {
        case RootKey::ClassesRoot: return "HKEY_CLASSES_ROOT";
        case RootKey::CurrentUser: return "HKEY_CURRENT_USER";
        case RootKey::LocalMachine: return "HKEY_LOCAL_MACHINE";
    }
    return "";
}

// Searches through RootKeyName so both directions share one spelling; a new root must be added to
// this list as well as to the switch.
std::optional<RootKey> RootKeyFromName(std::string_view name) {
    for (RootKey root : {RootKey::ClassesRoot, RootKey::CurrentUser, RootKey::LocalMachine})
        if (base::AnsiSameText(name, RootKeyName(root))) return root;
    return std::nullopt;
}

Result<void> RegistryKey::SetString(const std::string& name, std::string_view text) {
    RegistryValue value{regtype::Sz, std::string(text)};
    value.Data.push_back('\0');
    return SetValue(name, value);
}

Result<void> RegistryKey::SetDword(const std::string& name, uint32_t number) {
    return SetValue(name, {regtype::Dword, base::Le32Bytes(number)});
}

Result<void> RegistryKey::SetBinary(const std::string& name, std::string_view bytes) {
    return SetValue(name, {regtype::Binary, std::string(bytes)});
}

Result<std::string> QueryText(RegistryKey& key, const std::string& name, uint32_t capacity) {
    auto value = key.QueryValue(name, capacity);
    if (!value) return std::unexpected(value.error());
    std::string& data = value->Data;
    // Without a zero byte the whole data is returned; "ab\0cd" gives "ab".
    return data.substr(0, data.find('\0'));
}

Result<uint32_t> QueryDword(RegistryKey& key, const std::string& name) {
    // Longer data already fail here with MoreData, so the size check below catches the shorter
    // ones.
    auto value = key.QueryValue(name, 4);
    if (!value) return std::unexpected(value.error());
    if (value->Data.size() != 4)
        return Fail(code::InvalidParameter, "read number from value \"" + name + "\"", key.Path(),
                    "The value is not a 4-byte number.");
    return base::LoadLe32(value->Data.data());
}

}  // namespace platform
