// The registry part of the operating-system interface: keys under the three
// roots the installer uses, read and written through RegOpenKeyExA,
// RegCreateKeyExA, RegQueryValueExA, RegSetValueExA, RegDeleteValueA,
// RegDeleteKeyA and RegCloseKey. Key and value names compare without regard
// to case; the empty value name is the key's default value.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/oserror.h"

namespace platform {

enum class RootKey { ClassesRoot, CurrentUser, LocalMachine };

// "HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE".
const char* RootKeyName(RootKey root);
// The root of such a name, compared without regard to case.
std::optional<RootKey> RootKeyFromName(std::string_view name);

// Value types (REG_*).
namespace regtype {
inline constexpr uint32_t None = 0;
inline constexpr uint32_t Sz = 1;
inline constexpr uint32_t ExpandSz = 2;
inline constexpr uint32_t Binary = 3;
inline constexpr uint32_t Dword = 4;
inline constexpr uint32_t MultiSz = 7;
}  // namespace regtype

enum class KeyAccess {
    Query,      // KEY_QUERY_VALUE: values can be read, not written
    ReadWrite,  // KEY_READ | KEY_WRITE (0x2001F)
};

// A value as RegQueryValueExA delivers it: the type and the data bytes. A
// REG_SZ's data include the terminating zero (none for an empty value set
// with size 0).
struct RegistryValue {
    uint32_t Type = regtype::None;
    std::string Data;
};

// An open key; destroying it closes the key (RegCloseKey). Failures name the
// key's full path, such as "HKEY_CURRENT_USER\Software\Example".
class RegistryKey {
public:
    virtual ~RegistryKey() = default;

    // The full path of the key: root name and subkeys joined by "\".
    virtual const std::string& Path() const = 0;

    // RegQueryValueExA with a data buffer of `capacity` bytes. FileNotFound
    // when the value is missing, MoreData when its data exceed `capacity`,
    // KeyDeleted when the key was deleted while open. A full path outside the
    // code page in a text (REG_SZ, REG_EXPAND_SZ; a shell folder) comes in
    // the code page's name of that path (code_page_names.h), or fails with
    // NoUnicodeTranslation.
    [[nodiscard]] virtual Result<RegistryValue> QueryValue(const std::string& name, uint32_t capacity) = 0;
    // RegSetValueExA; AccessDenied on a key opened for querying only.
    [[nodiscard]] virtual Result<void> SetValue(const std::string& name, const RegistryValue& value) = 0;
    // RegDeleteValueA: FileNotFound when missing, AccessDenied on a key opened
    // for querying only.
    [[nodiscard]] virtual Result<void> DeleteValue(const std::string& name) = 0;

    // RegOpenKeyExA of a key below this one ("A\B"; empty: this key again).
    // FileNotFound when any part is missing.
    [[nodiscard]] virtual Result<std::unique_ptr<RegistryKey>> OpenKey(const std::string& path, KeyAccess access) = 0;
    // RegCreateKeyExA with read and write access, non-volatile: opens the key
    // or creates it with its missing parents. BadPathname for a path that
    // begins with "\".
    [[nodiscard]] virtual Result<std::unique_ptr<RegistryKey>> CreateKey(const std::string& path) = 0;
    // RegDeleteKeyA of a key below this one: AccessDenied while it has
    // subkeys, FileNotFound when missing. Handles open on it then fail with
    // KeyDeleted.
    [[nodiscard]] virtual Result<void> DeleteKey(const std::string& path) = 0;

    // RegEnumKeyExA until ERROR_NO_MORE_ITEMS: the names of the keys directly
    // below this one, as they are spelt. Needs a key opened for reading and
    // writing; KeyDeleted when the key was deleted while open.
    [[nodiscard]] virtual Result<std::vector<std::string>> SubkeyNames() = 0;
    // RegEnumValueA likewise: the names of this key's values, "" for the
    // default value.
    [[nodiscard]] virtual Result<std::vector<std::string>> ValueNames() = 0;

    // REG_SZ with the terminating zero counted in the size.
    [[nodiscard]] Result<void> SetString(const std::string& name, std::string_view text);
    [[nodiscard]] Result<void> SetDword(const std::string& name, uint32_t value);
    [[nodiscard]] Result<void> SetBinary(const std::string& name, std::string_view bytes);
};

// The value read the way a fixed character buffer of `capacity` bytes reads
// it, whatever its type: the data up to the first zero byte. A value that does
// not fit fails with MoreData, a missing one with FileNotFound.
[[nodiscard]] Result<std::string> QueryText(RegistryKey& key, const std::string& name, uint32_t capacity);
// A REG_DWORD (or any value of 4 bytes) as a number; InvalidParameter for
// data of another size.
[[nodiscard]] Result<uint32_t> QueryDword(RegistryKey& key, const std::string& name);

class Registry {
public:
    virtual ~Registry() = default;
    // The predefined key of a root; it is never closed. HKEY_CLASSES_ROOT is
    // the machine's classes: what is written there appears under
    // HKEY_LOCAL_MACHINE\Software\Classes.
    virtual RegistryKey& Root(RootKey root) = 0;

    [[nodiscard]] Result<std::unique_ptr<RegistryKey>> Open(RootKey root, const std::string& path, KeyAccess access) {
        return Root(root).OpenKey(path, access);
    }
    [[nodiscard]] Result<std::unique_ptr<RegistryKey>> Create(RootKey root, const std::string& path) {
        return Root(root).CreateKey(path);
    }
    [[nodiscard]] Result<void> DeleteKey(RootKey root, const std::string& path) { return Root(root).DeleteKey(path); }
};

}  // namespace platform
