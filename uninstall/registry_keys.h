// Registry keys as the uninstallation handles them: a logged key path split
// into its root and subkeys, the keys no log may remove (those Windows and
// every other program rely on, and the key every product of this system
// shares), the removal of a whole key with its subkeys, and the removal of
// keys left empty.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/registry.h"

namespace uninstall {

struct KeyPath {
    platform::RootKey Root = platform::RootKey::CurrentUser;
    std::string Path;  // below the root, without a leading or trailing "\"
};

// "HKEY_CURRENT_USER\..." or "HKEY_LOCAL_MACHINE\..." with at least one
// subkey and no empty names; nothing otherwise.
std::optional<KeyPath> ParseKeyPath(std::string_view text);

// A key that lies below "Software" of its root at a depth of two or more
// ("Software\Maker" and below), and that is neither one of the protected keys
// nor above or below one.
bool MayRemoveWholeKey(const KeyPath& key);

// A key that an emptied key's removal stops at: one of depth one ("Software"),
// a protected key, or one below or above it.
bool StopsEmptyKeyRemoval(const KeyPath& key);

// Deletes the key with everything below it; false when anything stayed.
bool DeleteKeyTree(platform::RegistryKey& parent, const std::string& name);

// Removes the key and then its parents while they hold neither values nor
// subkeys, stopping at the first that StopsEmptyKeyRemoval.
void RemoveEmptyKeys(platform::Registry& registry, KeyPath key);

}  // namespace uninstall
