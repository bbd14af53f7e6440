#include "engine/app_folder_check.h"

#include <utility>

#include "base/ansi.h"
#include "base/errors.h"

namespace engine {

std::optional<std::string> WhyAppFolderRefused(const std::string& appFolder, const folders::SystemFolders& system) {
    std::string folder = folders::WithoutTrailingBackslash(appFolder);
    std::string drive = folders::DrivePart(folder);
    if (!drive.empty() && base::AnsiSameText(drive, folder)) return "the root of a drive";
    const std::pair<const std::string*, const char*> named[] = {
        {&system.WindowsFolder, "the Windows folder"},
        {&system.SystemFolder, "the system folder"},
        {&system.ProgramFilesFolder, "the folder of all programs"},
        {&system.CommonFilesFolder, "the folder of all programs' common files"},
        {&system.StartMenuFolder, "the Start menu"},
        {&system.ProgramsMenuFolder, "the Start menu's programs folder"},
        {&system.StartUpFolder, "the start-up folder"},
        {&system.DesktopFolder, "the desktop"},
        {&system.SendToFolder, "the Send To folder"},
        {&system.MyDocumentsFolder, "the documents folder"},
        {&system.AppDataFolder, "the folder of all programs' data"},
    };
    for (const auto& [path, what] : named)
        if (!path->empty() && base::AnsiSameText(folders::WithoutTrailingBackslash(*path), folder)) return what;
    return std::nullopt;
}

void RefuseSharedAppFolder(const std::string& appFolder, const folders::SystemFolders& system) {
    if (auto why = WhyAppFolderRefused(appFolder, system))
        throw base::Exception("The application folder " + appFolder + " is " + *why +
                              ": the product cannot be installed there.\r\rChoose a folder of its own, such as " +
                              folders::WithoutTrailingBackslash(system.ProgramFilesFolder) + "\\Product.");
}

}  // namespace engine
