// The roots a registry block may name: HKEY_CURRENT_USER and
// HKEY_LOCAL_MACHINE. Any other root, and a key or value name that would
// write a line of its own into the install log, makes the package damaged,
// found when the block is read, before the installation writes anything.
#pragma once
#include <string_view>

namespace package {

// Walks the block the way the installation does (registry_block.h) and
// raises EDamagedPackage, naming the root and its byte, for the first root
// that is neither of the two, or naming the name and its byte, for a key name
// with a line break or a tab and a value name with a line break. Other damage (data cut short, subkeys nested
// too deep) ends the walk quietly: the installation reports it where it
// meets it.
void CheckRegistryRoots(std::string_view block);

}  // namespace package
