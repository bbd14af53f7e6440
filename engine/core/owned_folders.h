// The folders a product owns, and whether a path lies below one of them.
//
// An install log lies in a folder that others may be able to write, so the
// paths it names are outside input: an update removes a left-over file, and
// the uninstaller removes a logged file, only when the path lies below a
// folder the product owns. Paths are compared after resolving "." and ".."
// (and "/" as "\"), without regard to case. A path that is not a full path
// ("C:\..." or "\\server\share\..."), or that holds a name Windows would take
// as another one (base/plain_names.h: "a.", "NUL", "x:stream" ...), is owned
// by nobody.
//
// Drive roots, the Windows folder, the system folder and every folder below
// it, and every folder holding one of them are never owned, whatever asks for
// them. Given the shell folders (program files, documents, desktop, start
// menu ...), the set also refuses each of them and each folder holding one as
// an install folder: only AddShellFolder takes one of those, for the
// shortcuts a product keeps there.
//
// Use:
//     OwnedFolders owned(windowsFolder, systemFolder);
//     for (const std::string& folder : candidates) owned.Add(folder);
//     if (IsOwnedPath(owned, path)) ... remove it ...
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// `path` as a full path with "." and ".." resolved, "/" read as "\" and
// repeated "\" taken as one: "C:\App\Bin" (no trailing "\"), or a root with
// its "\" ("C:\", "\\server\share\"). Nothing when the path is not a full
// path or holds a name that is not plain. ".." at a root stays at the root,
// as Windows has it.
std::optional<std::string> ResolvedPath(std::string_view path);

class OwnedFolders {
public:
    // `shellFolders`: the folders no install folder may be or hold
    // (folders::ShellFolders).
    OwnedFolders(std::string_view windowsFolder, std::string_view systemFolder,
                 const std::vector<std::string>& shellFolders = {});

    // Adds `folder` to the set. Passed over (false): a folder that does not
    // resolve, a drive root, the Windows folder, the system folder or one
    // below it, a shell folder, or a folder that holds one of them.
    bool Add(std::string_view folder);
    // Adds a shell folder that holds the product's shortcuts: as Add, except
    // that the shell folders themselves are taken.
    bool AddShellFolder(std::string_view folder);

    // The resolved folders of the set, in the order added, without repeats.
    const std::vector<std::string>& Folders() const { return folders_; }

    // True when `path`, resolved, lies strictly below a folder of the set.
    bool Owns(std::string_view path) const;

private:
    bool IsForbidden(const std::string& upperFolder) const;
    bool IsShellFolderOrAbove(const std::string& upperFolder) const;
    bool Take(std::string resolved, std::string upper);

    std::vector<std::string> folders_;
    std::vector<std::string> upperFolders_;    // the same, upper-cased
    std::vector<std::string> upperForbidden_;  // the Windows and system folders, resolved
    std::string upperSystem_;                  // the system folder, resolved
    std::vector<std::string> upperShell_;      // the shell folders, resolved
};

// True when `path` (a file, or a folder) resolved lies strictly below a
// folder of `owned`. A folder emptied by a removal may itself be removed only
// when this holds for it: the owned folders themselves stay.
bool IsOwnedPath(const OwnedFolders& owned, std::string_view path);

}  // namespace engine
