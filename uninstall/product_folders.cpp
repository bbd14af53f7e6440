/*
 * The constructor turns the system folders and the logged install folders into three lists: the
 * folders the product owns, the install folders accepted among them, and the folders that must
 * stay. The two queries afterwards only compare a path with these lists and change nothing.
 * Folders are resolved before they are kept or compared here, because the comparison itself evens
 * out no more than upper and lower case.
 */
#include "uninstall/product_folders.h"

#include "base/ansi.h"

namespace uninstall {

namespace {

bool Contains(const std::vector<std::string>& folders, const std::string& folder) {
    for (const std::string& known : folders)
        if (base::AnsiSameText(known, folder)) return true;
    return false;
}

}  // namespace

ProductFolders::ProductFolders(const folders::SystemFolders& system, const std::vector<LoggedFolder>& installFolders)
    : owned_(system.WindowsFolder, system.SystemFolder) {
    for (const LoggedFolder& folder : installFolders) {
        auto resolved = engine::ResolvedPath(folder.Path);
        // A folder that Add refuses is not remembered as an install folder either, so nothing can
        // be removed on its account.
        if (resolved && owned_.Add(*resolved)) installFolders_.push_back(*resolved);
    }
    for (const std::string* shellFolder : {&system.DesktopFolder, &system.StartMenuFolder, &system.ProgramsMenuFolder,
                                           &system.StartUpFolder, &system.SendToFolder})
        (void)owned_.Add(*shellFolder);
    for (const std::string* folder :
         {&system.WindowsFolder, &system.SystemFolder, &system.ProgramFilesFolder, &system.CommonFilesFolder,
          &system.StartMenuFolder, &system.ProgramsMenuFolder, &system.StartUpFolder, &system.DesktopFolder,
          &system.SendToFolder, &system.MyDocumentsFolder, &system.AppDataFolder}) {
        if (auto resolved = engine::ResolvedPath(*folder)) systemFolders_.push_back(*resolved);
    }
}

bool ProductFolders::MayRemoveFile(std::string_view path) const { return engine::IsOwnedPath(owned_, path); }

bool ProductFolders::MayRemoveFolder(std::string_view folder) const {
    auto resolved = engine::ResolvedPath(folder);
    // This test comes before the ownership tests and outranks them: a log that names the Program
    // Files folder itself as its install folder does not get it removed.
    if (!resolved || IsSystemFolder(*resolved)) return false;
    return engine::IsOwnedPath(owned_, *resolved) || Contains(installFolders_, *resolved);
}

bool ProductFolders::IsSystemFolder(const std::string& resolved) const { return Contains(systemFolders_, resolved); }

}  // namespace uninstall
