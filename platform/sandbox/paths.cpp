/*
 * Translates between Windows paths and paths below a host root folder. Split checks and normalises
 * the text without touching the disk; ToHost then walks the components from the root, asking
 * FindEntry wherever the exact spelling is not on disk. ToWindows goes the other way by text
 * alone.
 */
#include "platform/sandbox/paths.h"

#include <cctype>
#include <system_error>

#include "base/ansi.h"
#include "platform/oserror.h"
#include "platform/sandbox/short_names.h"

namespace platform::sandbox {

namespace fs = std::filesystem;

SandboxPaths::SandboxPaths(fs::path root) : root_(std::move(root)) {}

std::expected<std::vector<std::string>, uint32_t> SandboxPaths::Split(const std::string& path) const {
    if (path.size() < 2 || path[1] != ':' || !std::isalpha(static_cast<unsigned char>(path[0])))
        return std::unexpected(code::InvalidName);
    std::vector<std::string> parts{std::string(1, base::AnsiLowerChar(path[0]))};
    size_t i = 2;
    // The bound includes path.size() so that a trailing separator just yields an empty name, which
    // is skipped. "C:\a\.\b\.." ends as "c", "a".
    while (i <= path.size()) {
        size_t end = path.find_first_of("\\/", i);
        if (end == std::string::npos) end = path.size();
        std::string name = path.substr(i, end - i);
        if (name.find_first_of("<>:\"|?*") != std::string::npos) return std::unexpected(code::InvalidName);
        if (name == "..") {
            // The drive letter stays in place, so ".." at the top of a drive cannot climb out of
            // it.
            if (parts.size() > 1) parts.pop_back();
        } else if (!name.empty() && name != ".") {
            parts.push_back(name);
        }
        i = end + 1;
    }
    return parts;
}

std::expected<fs::path, uint32_t> SandboxPaths::ToHost(const std::string& windowsPath) const {
    auto parts = Split(windowsPath);
    if (!parts) return std::unexpected(parts.error());
    fs::path host = root_;
    bool exists = true;
    for (const std::string& name : *parts) {
        fs::path exact = host / name;
        std::error_code ec;
        // An exact match wins over one differing in case. After the first missing component the
        // rest are appended unchecked, since nothing can exist below it.
        if (!exists || fs::exists(exact, ec)) {
            host = exact;
            continue;
        }
        if (std::optional<fs::path> found = FindEntry(host, name)) {
            host = *found;
        } else {
            host = exact;
            exists = false;
        }
    }
    return host;
}

std::optional<fs::path> SandboxPaths::FindEntry(const fs::path& folder, const std::string& name) const {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return std::nullopt;
    // Long names are tried over the whole folder first, so a file really named "ab~1" is found
    // before one whose short name that is. A folder that cannot be listed gives no entries.
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (base::AnsiSameText(entry.path().filename().string(), name)) return entry.path();
    // A short name has its "~"; only such a name makes the folder's short names worth working out.
    if (!shortNames_ || name.find('~') == std::string::npos) return std::nullopt;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        std::string entryName = entry.path().filename().string();
        if (MayBeShortNameOf(name, entryName) && base::AnsiSameText(ShortNameOf(folder, entryName), name))
            return entry.path();
    }
    return std::nullopt;
}

// Expects a path below the root, whose first component is the drive folder: "c/a/b" becomes
// "C:\a\b".
std::string SandboxPaths::ToWindows(const fs::path& hostPath) const {
    fs::path relative = hostPath.lexically_relative(root_);
    std::string result;
    for (const auto& part : relative) {
        if (result.empty()) {
            result = std::string(1, base::AnsiUpperChar(part.string()[0])) + ":";
        } else {
            result += "\\" + part.string();
        }
    }
    // Only a bare drive such as "C:" has two characters here, and it needs the backslash to name
    // the drive's root folder.
    if (result.size() == 2) result += "\\";
    return result;
}

}  // namespace platform::sandbox
