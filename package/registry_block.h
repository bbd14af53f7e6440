// The walk of the package's registry block: one cursor over the byte-coded
// block, root group by root group and key level by key level, telling a
// visitor each entry in order. The installation writes what it is told,
// reading the package checks the roots, and vpack lists the entries: all
// three walk the block alike because they walk it here.
//
// The block's codes (registry_codes.h), each followed by its data:
//   1  subkey name ended by a zero byte; the subkey's entries follow up to
//      its own end byte 0xFF. The name also becomes this level's value name.
//   2  value name ended by a zero byte          3  log line only
//   4  string ended by a zero byte (REG_SZ)     5  4-byte number (REG_DWORD)
//   6  4-byte length n, n bytes (REG_BINARY)   31  log line for the whole key
//   0xFF end of the key; any other code is passed over.
// Each root group is one byte (passed over), the root's name up to the
// first byte below 0x20 or 0xFF, and the root key's entries. The value name
// starts empty at every level and is not inherited by subkeys.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/errors.h"

namespace package {

// Subkeys nest no deeper than Windows allows a registry tree to go.
inline constexpr int MaxRegistryKeyDepth = 512;

// A block that ends inside an entry's data, or that nests subkeys deeper
// than MaxRegistryKeyDepth; the message names the place.
class ERegistryBlockDamaged : public base::EDamagedPackage {
public:
    ERegistryBlockDamaged(const std::string& message, size_t at) : EDamagedPackage(message), At(at) {}
    size_t At;  // the cursor where the block stopped making sense
};

// What a walk meets, in the block's order. Key paths are the root's name and
// the subkey names, joined by "\".
class RegistryBlockVisitor {
public:
    virtual ~RegistryBlockVisitor() = default;
    // A root group, whose name starts at byte `at`. False passes over it:
    // the next group is then read from the byte after its name.
    virtual bool OnRoot(const std::string& name, size_t at) = 0;
    // A subkey of the current key, whose name starts at byte `at`; its
    // entries follow, up to its OnKeyEnd.
    virtual void OnSubkey(const std::string& path, const std::string& name, size_t at) = 0;
    // The current level's value name changes; the name starts at byte `at`.
    virtual void OnValueName(const std::string& keyPath, const std::string& name, size_t at) {}
    // The current key's entries are over; `read` bytes of the block are
    // read, the end byte included (at most the whole block).
    virtual void OnKeyEnd(size_t read) {}
    virtual void OnLogValue(const std::string& keyPath, const std::string& valueName) {}
    virtual void OnString(const std::string& keyPath, const std::string& valueName, const std::string& text) {}
    virtual void OnDword(const std::string& keyPath, const std::string& valueName, uint32_t number) {}
    virtual void OnBinary(const std::string& keyPath, const std::string& valueName, const std::string& bytes) {}
    virtual void OnLogWholeKey(const std::string& keyPath) {}
};

// Walks the whole block. What the visitor was told before a damage stays
// told; the damage raises ERegistryBlockDamaged.
void WalkRegistryBlock(std::string_view block, RegistryBlockVisitor& visitor);

}  // namespace package
