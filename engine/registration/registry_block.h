// The interpreter of the package's registry block: it walks the block as
// package/registry_block.h reads it, writing the values the block names and
// collecting the lines of the install log's registry section (key path, a
// tab, the value name; "*" for a whole key).
#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/path_set.h"
#include "engine/core/ui.h"
#include "package/registry_block.h"
#include "platform/registry.h"

namespace engine {

// Subkeys nest no deeper than Windows allows a registry tree to go.
inline constexpr int MaxRegistryKeyDepth = package::MaxRegistryKeyDepth;

// Placeholder expansion of string values ("%APPFOLDER%\tool.exe").
using ExpandText = std::function<std::string(const std::string&)>;

struct RegistryBlockTarget {
    platform::Registry& Registry;
    ExpandText Expand;
    PathSet& Log;                  // RegistryLog
    ProgressRow* Gauge = nullptr;  // set at the end of each key to the bytes consumed
    // Told of every value written, and of every write and key that failed.
    std::function<void(const std::string& line)> Note;
};

// Interprets the whole block. Keys that cannot be created are read and
// passed over with their subkeys, writing and logging nothing; failing value
// writes are ignored. What was written before a damage stays written.
// A root other than HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE is not written:
// the next root group is read from the byte after its name (reading the
// package already refuses such a block, package/registry_roots.h).
// Raises package::ERegistryBlockDamaged (an EDamagedPackage), naming the
// place, for a block that ends inside an entry's data, or that nests subkeys
// deeper than MaxRegistryKeyDepth.
void WriteRegistry(std::string_view block, const RegistryBlockTarget& target);

// The registry log line of a value (or "*" for the whole key).
std::string RegistryLogLine(const std::string& keyPath, const std::string& valueName);

}  // namespace engine
