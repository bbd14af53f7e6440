// Mapping of Windows paths onto a host folder: drive X: is the folder `x` below
// the root, and names match without regard to case, as on Windows.
#pragma once
#include <expected>
#include <filesystem>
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

private:
    std::filesystem::path root_;
};

}  // namespace platform::sandbox
