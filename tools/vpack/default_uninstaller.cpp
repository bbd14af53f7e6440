/*
 * Tries the common search for runtime programs first and falls back to the path compiled in as
 * VPACK_WIN32_UNINSTALLER, if there is one.
 */
#include "tools/vpack/default_uninstaller.h"

#include <system_error>

#include "tools/vpack/manifest.h"
#include "tools/vpack/runtime_programs.h"

namespace vpack {

namespace fs = std::filesystem;

std::optional<fs::path> FindDefaultUninstaller(const std::optional<fs::path>& runtimeFolder) {
    if (auto found = FindRuntimeProgram(DefaultUninstallerName, runtimeFolder)) return found;
#ifdef VPACK_WIN32_UNINSTALLER
    // With an error code, a path that cannot be examined counts as not found instead of throwing.
    std::error_code error;
    if (fs::is_regular_file(VPACK_WIN32_UNINSTALLER, error)) return fs::path(VPACK_WIN32_UNINSTALLER);
#endif
    return std::nullopt;
}

}  // namespace vpack
