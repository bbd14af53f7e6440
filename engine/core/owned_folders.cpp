#include "engine/core/owned_folders.h"

#include <algorithm>

#include "base/ansi.h"
#include "base/plain_names.h"

namespace engine {

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool IsDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The names between separators, repeated separators taken as one.
std::vector<std::string_view> NamesOf(std::string_view text) {
    std::vector<std::string_view> names;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !IsSeparator(text[i])) continue;
        if (i > start) names.push_back(text.substr(start, i - start));
        start = i + 1;
    }
    return names;
}

struct SplitPath {
    std::string Root;  // "C:\" or "\\server\share\"
    std::string_view Rest;
};

// A server name "." or "?" opens the device namespaces ("\\.\", "\\?\").
std::optional<SplitPath> SplitRoot(std::string_view path) {
    if (path.size() >= 3 && IsDriveLetter(path[0]) && path[1] == ':' && IsSeparator(path[2]))
        return SplitPath{std::string(path.substr(0, 2)) + "\\", path.substr(3)};
    if (path.size() < 2 || !IsSeparator(path[0]) || !IsSeparator(path[1])) return std::nullopt;
    std::string_view rest = path.substr(2);
    size_t serverEnd = std::find_if(rest.begin(), rest.end(), IsSeparator) - rest.begin();
    std::string_view server = rest.substr(0, serverEnd);
    if (server == "?" || !base::IsPlainName(server) || serverEnd == rest.size()) return std::nullopt;
    rest.remove_prefix(serverEnd + 1);
    size_t shareEnd = std::find_if(rest.begin(), rest.end(), IsSeparator) - rest.begin();
    std::string_view share = rest.substr(0, shareEnd);
    if (!base::IsPlainName(share)) return std::nullopt;
    std::string root = "\\\\" + std::string(server) + "\\" + std::string(share) + "\\";
    return SplitPath{std::move(root), shareEnd == rest.size() ? std::string_view() : rest.substr(shareEnd + 1)};
}

// True when `upperPath` is `upperFolder` or lies below it.
bool IsAtOrBelow(const std::string& upperPath, const std::string& upperFolder) {
    if (!upperPath.starts_with(upperFolder)) return false;
    return upperPath.size() == upperFolder.size() || upperFolder.back() == '\\' ||
           upperPath[upperFolder.size()] == '\\';
}

bool IsStrictlyBelow(const std::string& upperPath, const std::string& upperFolder) {
    return upperPath.size() > upperFolder.size() && IsAtOrBelow(upperPath, upperFolder);
}

bool IsRoot(const std::string& resolved) { return resolved.back() == '\\'; }

}  // namespace

std::optional<std::string> ResolvedPath(std::string_view path) {
    std::optional<SplitPath> split = SplitRoot(path);
    if (!split) return std::nullopt;
    std::vector<std::string_view> kept;
    for (std::string_view name : NamesOf(split->Rest)) {
        if (name == ".") continue;
        if (name == "..") {
            if (!kept.empty()) kept.pop_back();
            continue;
        }
        if (!base::IsPlainName(name)) return std::nullopt;
        kept.push_back(name);
    }
    std::string resolved = std::move(split->Root);
    for (size_t i = 0; i < kept.size(); ++i) {
        if (i > 0) resolved += '\\';
        resolved.append(kept[i]);
    }
    return resolved;
}

OwnedFolders::OwnedFolders(std::string_view windowsFolder, std::string_view systemFolder,
                           const std::vector<std::string>& shellFolders) {
    for (std::string_view folder : {windowsFolder, systemFolder})
        if (std::optional<std::string> resolved = ResolvedPath(folder))
            upperForbidden_.push_back(base::AnsiUpperCase(*resolved));
    if (std::optional<std::string> resolved = ResolvedPath(systemFolder)) upperSystem_ = base::AnsiUpperCase(*resolved);
    for (const std::string& folder : shellFolders)
        if (std::optional<std::string> resolved = ResolvedPath(folder))
            upperShell_.push_back(base::AnsiUpperCase(*resolved));
}

bool OwnedFolders::IsForbidden(const std::string& upperFolder) const {
    if (IsRoot(upperFolder)) return true;
    if (!upperSystem_.empty() && IsAtOrBelow(upperFolder, upperSystem_)) return true;
    return std::any_of(upperForbidden_.begin(), upperForbidden_.end(),
                       [&](const std::string& forbidden) { return IsAtOrBelow(forbidden, upperFolder); });
}

bool OwnedFolders::IsShellFolderOrAbove(const std::string& upperFolder) const {
    return std::any_of(upperShell_.begin(), upperShell_.end(),
                       [&](const std::string& shell) { return IsAtOrBelow(shell, upperFolder); });
}

bool OwnedFolders::Add(std::string_view folder) {
    std::optional<std::string> resolved = ResolvedPath(folder);
    if (!resolved) return false;
    std::string upper = base::AnsiUpperCase(*resolved);
    if (IsShellFolderOrAbove(upper)) return false;
    return Take(std::move(*resolved), std::move(upper));
}

bool OwnedFolders::AddShellFolder(std::string_view folder) {
    std::optional<std::string> resolved = ResolvedPath(folder);
    if (!resolved) return false;
    std::string upper = base::AnsiUpperCase(*resolved);
    return Take(std::move(*resolved), std::move(upper));
}

bool OwnedFolders::Take(std::string resolved, std::string upper) {
    if (IsForbidden(upper)) return false;
    if (std::find(upperFolders_.begin(), upperFolders_.end(), upper) == upperFolders_.end()) {
        folders_.push_back(std::move(resolved));
        upperFolders_.push_back(std::move(upper));
    }
    return true;
}

bool OwnedFolders::Owns(std::string_view path) const {
    std::optional<std::string> resolved = ResolvedPath(path);
    if (!resolved) return false;
    std::string upper = base::AnsiUpperCase(*resolved);
    return std::any_of(upperFolders_.begin(), upperFolders_.end(),
                       [&](const std::string& folder) { return IsStrictlyBelow(upper, folder); });
}

bool IsOwnedPath(const OwnedFolders& owned, std::string_view path) { return owned.Owns(path); }

}  // namespace engine
