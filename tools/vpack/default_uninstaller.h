// Where vpack finds UnVantle.exe, the uninstaller it packs when a manifest
// names none: where it finds the bootstrap (runtime_programs.h: the folder
// given with --runtime, $VPACK_RUNTIME, beside vpack), else in the Windows
// build vpack was configured with.
#pragma once
#include <filesystem>
#include <optional>

namespace vpack {

std::optional<std::filesystem::path> FindDefaultUninstaller(const std::optional<std::filesystem::path>& runtimeFolder);

}  // namespace vpack
