// What the uninstaller takes from an install log: everything the
// installation recorded, read with the install log's own reader.
#pragma once
#include <string>
#include <vector>

#include "engine/log/install_log_reader.h"
#include "engine/log/line_reader.h"

namespace uninstall {

struct LoggedFolder {
    std::string Name;  // the placeholder, such as "%APPFOLDER%"
    std::string Caption;
    std::string Path;  // without the shared mark and without a trailing "\"
    bool Shared = false;
};

struct LoggedFileType {
    engine::LogFileType Type;
    std::vector<engine::LogAction> Actions;
};

struct UninstallLog {
    engine::LogReading Reading;
    engine::LogRelease Release;
    engine::LogUninstallerTexts Texts;
    std::vector<LoggedFolder> Folders;
    std::vector<std::string> Files;  // in the log's order, as written
    std::vector<std::string> RegistryLines;
    std::vector<LoggedFileType> FileTypes;
    std::vector<std::string> Registrations;

    // A file this system wrote: its first line and its whole header are sound.
    bool IsInstallLog() const { return Reading.BeginsAsLog && Reading.HeaderRead; }
    // Every section up to the registration's end line was read.
    bool IsComplete() const { return IsInstallLog() && Reading.SectionsRead; }
};

// Never raises; a damaged log gives what was read before the damage.
UninstallLog ReadUninstallLog(engine::LineSource& lines);

}  // namespace uninstall
