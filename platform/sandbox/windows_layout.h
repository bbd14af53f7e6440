// What a fresh Windows machine has that the installer looks for: the Windows,
// system and temp folders, the program files and user folders, and the
// registry values naming them (laid out as on Windows 7, the version Wine
// reports).
#pragma once
#include "platform/sandbox/paths.h"
#include "platform/sandbox/sandbox_registry.h"
#include "platform/sandbox/sandbox_system.h"

namespace platform::sandbox {

// Creates the folders below the sandbox root and writes the registry values;
// existing folders and values are kept.
void LayOutWindows(const SandboxPaths& paths, SandboxRegistry& registry, const SandboxSystemSettings& system);

}  // namespace platform::sandbox
