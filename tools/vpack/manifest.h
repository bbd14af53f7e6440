// Reading a TOML manifest into a package draft. Paths in the manifest are
// relative to its folder; file references are resolved by source or by name.
// Errors are ManifestError (a base::Exception) naming the manifest, the line
// and the key.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "package/writer/writer.h"

namespace vpack {

// The file name of our own uninstaller.
inline constexpr const char* DefaultUninstallerName = "UnVantle.exe";

struct ManifestOptions {
    // The uninstaller packed when [package] names none (our UnVantle.exe);
    // without it such a manifest is an error.
    std::optional<std::filesystem::path> DefaultUninstaller;
};

package::writer::PackageDraft LoadManifest(const std::filesystem::path& manifest, const ManifestOptions& options = {});

// The same from text; `name` names the manifest in messages.
package::writer::PackageDraft ParseManifest(std::string_view text, const std::filesystem::path& baseFolder,
                                            const std::string& name, const ManifestOptions& options = {});

}  // namespace vpack
