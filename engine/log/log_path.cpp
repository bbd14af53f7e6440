#include "engine/log/log_path.h"

#include "base/ansi.h"
#include "engine/log/install_log.h"
#include "engine/core/path_text.h"

namespace engine {

std::string ChooseAppFolder(const folders::Placeholders& placeholders, const std::string& windowsFolder) {
    return placeholders.AppFolder().value_or(windowsFolder);
}

std::string ChooseLogPath(platform::FileStore& files, RestartOperations& restart, const std::string& appFolder,
                          const std::string& previousLog) {
    if (!previousLog.empty() && IsInstallLog(files, previousLog)) {
        if (base::AnsiSameText(FolderPartOf(previousLog), appFolder + "\\")) return previousLog;
        restart.DeleteFileOrSchedule(previousLog);
    }
    std::string path = appFolder + "\\Vantle.log";
    // With Vantle.log and Vantle2.log present, the result is Vantle3.log.
    for (int n = 2; files.FileExists(path); ++n) path = appFolder + "\\Vantle" + std::to_string(n) + ".log";
    return path;
}

}  // namespace engine
