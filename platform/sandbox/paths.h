// Mapping of Windows paths onto a host folder: drive X: is the folder `x` below
// the root, and names match without regard to case, as on Windows.
#pragma once
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform::sandbox {

class SandboxPaths {
public:
    explicit SandboxPaths(std::filesystem::path root);

    const std::filesystem::path& Root() const { return root_; }

    // Splits an absolute Windows path ("C:\a\b", "c:/a/./b\..") into the drive
    // letter (lower case) and its components; InvalidName for anything else.
    std::expected<std::vector<std::string>, uint32_t> Split(const std::string& windowsPath) const;

    // The host path of a Windows path. Existing components are found without
    // regard to case; missing ones keep the spelling given.
    std::expected<std::filesystem::path, uint32_t> ToHost(const std::string& windowsPath) const;

    // The Windows path of a host path below the root ("C:\a\b").
    std::string ToWindows(const std::filesystem::path& hostPath) const;

    // The entry of the host folder `folder` that `name` names: the same name
    // without regard to case, or, on a volume with short names, its short
    // name (short_names.h).
    std::optional<std::filesystem::path> FindEntry(const std::filesystem::path& folder, const std::string& name) const;

    // Whether the volumes keep short (8.3) names, as NTFS does by default;
    // a volume made without them names a file outside the code page by no
    // name the code page holds.
    bool ShortNames() const { return shortNames_; }
    void SetShortNames(bool kept) { shortNames_ = kept; }

private:
    std::filesystem::path root_;
    bool shortNames_ = true;
};

}  // namespace platform::sandbox
