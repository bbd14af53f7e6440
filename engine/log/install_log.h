// The install log's first three sections: the header, the install folders
// and the components. Later sections are lines the stages write, each
// section ended by SectionEnd.
#pragma once
#include <string>
#include <vector>

#include "engine/log/install_log_file.h"
#include "engine/core/product.h"
#include "folders/named_folders.h"
#include "package/components.h"
#include "package/filetable.h"
#include "package/options.h"

namespace engine {

inline constexpr const char* SectionEnd = "%%%";
inline constexpr const char* LogFormatVersion = "1";
// The first line of every install log.
inline constexpr const char* FirstLogLine = "; Cobblestow Installation Log";

// True when the file at `path` begins with FirstLogLine and its line end:
// only such a file is replaced or deleted as an old log.
bool IsInstallLog(platform::FileSystem& files, const std::string& path);

// The header's last line: the installed path of the program named for the
// uninstaller (quoted when it holds a space), a blank and its parameters;
// empty when there is none or it is not installed in this run.
std::string UninstallCommand(const package::FinishOptions& finish, const package::FileTable& table);

void WriteLogHeader(InstallLogFile& log, const ProductIdentity& product, const std::vector<std::string>& texts,
                    const std::string& uninstallCommand);
void WriteFolderSection(InstallLogFile& log, const folders::SpecialFolders& folders);
void WriteComponentSection(InstallLogFile& log, const std::vector<package::TComponent>& components);

}  // namespace engine
