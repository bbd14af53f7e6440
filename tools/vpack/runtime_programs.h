// The Windows programs of Cobblestow Setup that vpack packs when a manifest
// names none of its own: the bootstrap a package is appended to. vpack looks
// for them in the folder given with --runtime, else in the folder named by
// the environment variable VPACK_RUNTIME, else beside vpack itself.
#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace vpack {

inline constexpr const char* BootstrapProgram = "bootstrap.exe";

// The first of the folders above that holds `name`; nothing when none does.
std::optional<std::filesystem::path> FindRuntimeProgram(const std::string& name,
                                                        const std::optional<std::filesystem::path>& runtimeFolder);

}  // namespace vpack
