// The roots a registry block may name: HKEY_CURRENT_USER and
// HKEY_LOCAL_MACHINE. Any other root makes the package damaged, found when
// the block is read, before the installation writes anything.
#pragma once
#include <string_view>

namespace package {

// Walks the block's root groups the way the installation reads them and
// raises EDamagedPackage, naming the root and its byte, for the first root
// that is neither of the two. Other damage (data cut short, subkeys nested
// too deep) ends the walk quietly: the installation reports it where it
// meets it.
void CheckRegistryRoots(std::string_view block);

}  // namespace package
