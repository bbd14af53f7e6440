#include "engine/leftovers.h"

#include "base/ansi.h"
#include "engine/core/path_text.h"

namespace engine {

namespace {

// Old paths that neither this run nor the lists of this release name.
std::vector<std::string> Leftovers(const Installation& installation) {
    const InstallationState& state = installation.State;
    std::vector<std::string> left;
    if (!state.OldFiles) return left;
    // CurrentPaths holds only what the run has reached. The lists add the rest, so that a file not
    // reached is not deleted as a left-over.
    PathSet release = PathsOfThisRelease(state, installation.In.Files.InstalledPaths);
    for (const std::string& path : *state.OldFiles)
        if (!state.CurrentPaths.Contains(path) && !release.Contains(path)) left.push_back(path);
    return left;
}

}  // namespace

OwnedFolders ProductOwnedFolders(const InstallationInputs& inputs, const InstallationState& state) {
    const folders::SystemFolders& system = inputs.SystemFolders;
    OwnedFolders owned(system.WindowsFolder, system.SystemFolder, folders::ShellFolders(system));
    for (const auto& entry : inputs.SpecialFolders) owned.Add(entry.Folder.Path);
    for (const std::string& folder : state.PreviousInstallFolders) owned.Add(folder);
    for (const package::TComponent& component : inputs.Components)
        for (const auto& [path, folder] : component.Folders->Children) owned.Add(path);
    return owned;
}

PathSet PathsOfThisRelease(const InstallationState& state, const std::vector<std::string>& installedPaths) {
    PathSet paths;
    for (const FileRecord& record : state.FileList) {
        paths.Add(record.Path);
        if (base::AnsiSameText(ExtensionOf(record.Path), ".hlp")) paths.Add(ChangeExtension(record.Path, ".gid"));
    }
    // A shortcut without an installed target is left out, so its link from the previous
    // installation can become a left-over.
    for (const ShortcutRecord& shortcut : state.ShortcutList)
        if (shortcut.Target < installedPaths.size() && !installedPaths[shortcut.Target].empty())
            paths.Add(ShortcutFilePath(shortcut));
    for (const UrlRecord& url : state.UrlList) paths.Add(url.Path);
    return paths;
}

void CarryForeignLeftovers(Installation& installation) {
    OwnedFolders owned = ProductOwnedFolders(installation.In, installation.State);
    for (const std::string& path : Leftovers(installation)) {
        if (IsOwnedPath(owned, path)) continue;
        installation.Note("left-over outside the product's folders kept: " + path);
        // Once added here, the path is no longer returned by Leftovers.
        installation.State.CurrentPaths.Add(path);
        installation.Log->WriteLine(path);
    }
}

void RemoveLeftovers(Installation& installation, const StageParts& later) {
    OwnedFolders owned = ProductOwnedFolders(installation.In, installation.State);
    std::vector<std::string> removable;
    for (const std::string& path : Leftovers(installation))
        if (IsOwnedPath(owned, path)) removable.push_back(path);
    std::optional<PathSet>& old = installation.State.OldFiles;
    // Done before the early return, so that OldFiles is narrowed even when nothing is removable;
    // it then holds an empty set.
    if (old) {
        PathSet kept;
        for (const std::string& path : removable) kept.Add(path);
        *old = std::move(kept);
    }
    if (removable.empty()) return;
    ProgressRow& row = installation.Ui.AddStageRow(installation.Messages.Text(item::RemovingRow));
    row.SetMaximum(static_cast<int64_t>(removable.size()));
    if (later.SharedDlls) later.SharedDlls->Open(installation);
    try {
        for (const std::string& path : removable) {
            // The release comes before the deletion, because its answer decides whether the file
            // may go.
            if (later.SharedDlls && later.SharedDlls->Release(installation, path) == SharedRelease::StillUsed) {
                installation.Note("left-over still used by other programs kept: " + path);
                continue;
            }
            installation.Restart.DeleteFileOrSchedule(path, &owned);
            installation.Note("left-over removed (when in use: at the next restart): " + path);
        }
    } catch (...) {
        // Open is matched by a Close on this way out too, before the error travels on.
        if (later.SharedDlls) later.SharedDlls->Close();
        throw;
    }
    if (later.SharedDlls) later.SharedDlls->Close();
}

}  // namespace engine
