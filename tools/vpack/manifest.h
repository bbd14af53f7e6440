// Reading a TOML manifest into a package draft. Paths in the manifest are
// relative to its folder; file references are resolved by source or by name.
// Errors are ManifestError (a base::Exception) naming the manifest, the line
// and the key.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "package/writer/writer.h"

namespace vpack {

// The file name of our own uninstaller.
inline constexpr const char* DefaultUninstallerName = "UnVantle.exe";

struct ManifestOptions {
    // The uninstaller packed when [package] names none (our UnVantle.exe);
    // without it such a manifest is an error.
    std::optional<std::filesystem::path> DefaultUninstaller;
};

// A manifest read: the draft, the host files the build reads (the manifest
// itself, every source, the bootstrap named in [package]), and warnings about
// what builds but is likely a mistake, each naming the manifest, the line and
// the key.
struct ManifestReading {
    package::writer::PackageDraft Draft;
    std::vector<std::filesystem::path> Inputs;
    std::vector<std::string> Warnings;
};

ManifestReading ReadManifestFile(const std::filesystem::path& manifest, const ManifestOptions& options = {});
// The same from text; `name` names the manifest in messages.
ManifestReading ReadManifestText(std::string_view text, const std::filesystem::path& baseFolder,
                                 const std::string& name, const ManifestOptions& options = {});

// The draft alone.
package::writer::PackageDraft LoadManifest(const std::filesystem::path& manifest, const ManifestOptions& options = {});
package::writer::PackageDraft ParseManifest(std::string_view text, const std::filesystem::path& baseFolder,
                                            const std::string& name, const ManifestOptions& options = {});

}  // namespace vpack
