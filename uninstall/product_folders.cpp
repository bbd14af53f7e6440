/*
 * A path is judged twice: as it is written, against the owned folders, and as the system finally
 * reaches it, against the final locations of those same folders. The constructor fills these sets
 * once, install folders first and shell folders after, and the queries only read them. The file
 * system is asked anew on each query, so the answer follows links as they are at that moment.
 */
#include "uninstall/product_folders.h"

#include "base/ansi.h"
#include "engine/core/path_text.h"

namespace uninstall {

namespace {

// Compares whole paths, so a folder below a known one is not contained.
bool Contains(const std::vector<std::string>& folders, const std::string& folder) {
    for (const std::string& known : folders)
        if (base::AnsiSameText(known, folder)) return true;
    return false;
}

bool IsShortcut(std::string_view path) {
    std::string extension = engine::ExtensionOf(std::string(path));
    return base::AnsiSameText(extension, ".lnk") || base::AnsiSameText(extension, ".url");
}

}  // namespace

ProductFolders::ProductFolders(platform::FileStore& files, const folders::SystemFolders& system,
                               const std::vector<LoggedFolder>& installFolders)
    : files_(files),
      owned_(system.WindowsFolder, system.SystemFolder, folders::ShellFolders(system)),
      finalOwned_(system.WindowsFolder, system.SystemFolder, folders::ShellFolders(system)),
      installOwned_(system.WindowsFolder, system.SystemFolder, folders::ShellFolders(system)) {
    for (const LoggedFolder& folder : installFolders) {
        auto resolved = engine::ResolvedPath(folder.Path);
        // A folder that does not resolve, or that the ownership rule refuses, enters none of the
        // sets, so nothing is removable on its account.
        if (!resolved || !owned_.Add(*resolved)) continue;
        // The same system folders as owned_, which has just taken it: it is taken.
        (void)installOwned_.Add(*resolved);
        installFolders_.push_back(*resolved);
        // An install folder that is itself a link to a shell folder owns
        // nothing there.
        std::string final = FinalOf(*resolved);
        if (finalOwned_.Add(final)) finalInstallFolders_.push_back(final);
    }
    for (const std::string* shellFolder : {&system.DesktopFolder, &system.StartMenuFolder, &system.ProgramsMenuFolder,
                                           &system.StartUpFolder, &system.SendToFolder}) {
        // A shell folder that is refused (empty, or a system folder) is not owned.
        (void)owned_.AddShellFolder(*shellFolder);
        (void)finalOwned_.AddShellFolder(FinalOf(*shellFolder));
    }
    // This list is wider than the shell folders above. MayRemoveFolder consults it first, so the
    // desktop folder itself stays although shortcuts in it may go.
    for (const std::string* folder :
         {&system.WindowsFolder, &system.SystemFolder, &system.ProgramFilesFolder, &system.CommonFilesFolder,
          &system.StartMenuFolder, &system.ProgramsMenuFolder, &system.StartUpFolder, &system.DesktopFolder,
          &system.SendToFolder, &system.MyDocumentsFolder, &system.AppDataFolder}) {
        if (auto resolved = engine::ResolvedPath(*folder)) systemFolders_.push_back(*resolved);
    }
}

std::string ProductFolders::FinalOf(const std::string& path) const {
    auto final = files_.FinalPath(path);
    // Falls back to the path as written when no final location can be found.
    return final ? *final : path;
}

bool ProductFolders::StaysInside(std::string_view path) const {
    std::string text(path);
    if (!files_.GetAttributes(text)) return true;  // nothing is reached
    auto final = files_.FinalPath(text);
    // Something exists here but its target is unknown, so it is treated as leading outside.
    if (!final) return false;
    return engine::IsOwnedPath(finalOwned_, *final);
}

std::optional<std::string> ProductFolders::WhyNotRemovable(std::string_view path) const {
    if (!engine::IsOwnedPath(owned_, path)) return "outside the product's folders";
    // A text file on the desktop passes the first test through the shell folder but fails here,
    // unless an install folder also covers it; a .lnk file there goes on to the link test.
    if (!engine::IsOwnedPath(installOwned_, path) && !IsShortcut(path)) return "not a shortcut, in a shell folder";
    if (!StaysInside(path)) return "reached through a link that leads outside the product's folders";
    return std::nullopt;
}

bool ProductFolders::MayRemoveFolder(std::string_view folder) const {
    auto resolved = engine::ResolvedPath(folder);
    if (!resolved || IsSystemFolder(*resolved)) return false;
    // An install folder is not below itself, so it is looked up in its own list.
    if (!engine::IsOwnedPath(owned_, *resolved) && !Contains(installFolders_, *resolved)) return false;
    if (!files_.GetAttributes(*resolved)) return true;  // gone: nothing to follow
    auto final = files_.FinalPath(*resolved);
    // The system folder test is repeated on the final location, because a folder with an ordinary
    // name may be a link to a system folder.
    return final && !IsSystemFolder(*final) &&
           (engine::IsOwnedPath(finalOwned_, *final) || Contains(finalInstallFolders_, *final));
}

bool ProductFolders::IsSystemFolder(const std::string& resolved) const { return Contains(systemFolders_, resolved); }

}  // namespace uninstall
