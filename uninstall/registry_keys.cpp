/*
 * Key paths are judged purely as text here, and keys are deleted through their parents.
 * DeleteKeyTree checks nothing itself, so a caller has to settle beforehand that the key may go,
 * while RemoveEmptyKeys applies its stopping rule at each level it climbs.
 */
#include "uninstall/registry_keys.h"

#include <array>

#include "base/ansi.h"
#include "engine/registration/uninstall_registration.h"

namespace uninstall {

namespace {

// Below either root.
constexpr std::array<const char*, 6> ProtectedKeys = {
    "Software\\Microsoft",   "Software\\Classes", "Software\\Policies",
    "Software\\Wow6432Node", "Software\\Wine",    engine::LogPointerKey,
};

// "Software" has depth 1 and "Software\Maker" depth 2. An empty path also gives 1, which ends a
// climb at the root.
int Depth(std::string_view path) {
    int depth = 1;
    for (char c : path) depth += c == '\\';
    return depth;
}

bool IsSameOrBelow(std::string_view path, std::string_view folder) {
    if (path.size() < folder.size() || !base::AnsiSameText(path.substr(0, folder.size()), folder)) return false;
    // The character after the prefix must be a separator, or "Software\ClassesOld" would pass as
    // lying below "Software\Classes".
    return path.size() == folder.size() || path[folder.size()] == '\\';
}

bool TouchesProtectedKey(const std::string& path) {
    // Tested in both directions: deleting a key above a protected one would take the protected one
    // along.
    for (const char* key : ProtectedKeys)
        if (IsSameOrBelow(path, key) || IsSameOrBelow(key, path)) return true;
    return false;
}

std::string ParentOf(const std::string& path) {
    size_t slash = path.rfind('\\');
    return slash == std::string::npos ? "" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    size_t slash = path.rfind('\\');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool IsEmptyKey(platform::RegistryKey& key) {
    auto subkeys = key.SubkeyNames();
    auto values = key.ValueNames();
    return subkeys && values && subkeys->empty() && values->empty();
}

}  // namespace

std::optional<KeyPath> ParseKeyPath(std::string_view text) {
    size_t slash = text.find('\\');
    if (slash == std::string_view::npos) return std::nullopt;
    auto root = platform::RootKeyFromName(text.substr(0, slash));
    if (!root || *root == platform::RootKey::ClassesRoot) return std::nullopt;
    std::string_view path = text.substr(slash + 1);
    if (path.empty() || path.back() == '\\' || path.find("\\\\") != std::string_view::npos) return std::nullopt;
    return KeyPath{*root, std::string(path)};
}

bool MayRemoveWholeKey(const KeyPath& key) {
    return Depth(key.Path) >= 2 && IsSameOrBelow(key.Path, "Software") && !TouchesProtectedKey(key.Path);
}

// Unlike MayRemoveWholeKey this does not ask for "Software", so an emptied key such as "Control
// Panel\Maker" may go as well.
bool StopsEmptyKeyRemoval(const KeyPath& key) { return Depth(key.Path) < 2 || TouchesProtectedKey(key.Path); }

bool DeleteKeyTree(platform::RegistryKey& parent, const std::string& name) {
    auto key = parent.OpenKey(name, platform::KeyAccess::ReadWrite);
    // A key that does not exist counts as deleted; any other failure to open it does not.
    if (!key) return key.error().Code == platform::code::FileNotFound;
    bool whole = true;
    if (auto subkeys = (*key)->SubkeyNames()) {
        // The recursive call stands before the "&&", so the remaining subkeys are still tried
        // after one has failed. The names were listed beforehand, so deleting does not disturb the
        // loop.
        for (const std::string& subkey : *subkeys) whole = DeleteKeyTree(**key, subkey) && whole;
    }
    key->reset();
    return parent.DeleteKey(name).has_value() && whole;
}

void RemoveEmptyKeys(platform::Registry& registry, KeyPath key) {
    // From an empty "Software\Maker\App" the climb deletes App, then Maker if that is empty too,
    // and stops at "Software" with depth 1.
    while (!StopsEmptyKeyRemoval(key)) {
        auto opened = registry.Open(key.Root, key.Path, platform::KeyAccess::ReadWrite);
        // A key that does not open is passed over and its parent looked at, since an earlier step
        // may already have deleted it.
        if (opened) {
            if (!IsEmptyKey(**opened)) return;
            opened->reset();
            std::string parent = ParentOf(key.Path);
            auto parentKey = registry.Open(key.Root, parent, platform::KeyAccess::ReadWrite);
            if (!parentKey || !(*parentKey)->DeleteKey(NameOf(key.Path))) return;
        }
        key.Path = ParentOf(key.Path);
    }
}

}  // namespace uninstall
