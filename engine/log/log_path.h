// Where the install log goes: the application folder (the Windows folder
// when the package has none), under Vantle.log or the first free VantleN.log;
// a previous installation's log is reused when it lies in that folder.
#pragma once
#include <string>

#include "engine/core/restart_operations.h"
#include "folders/placeholders.h"
#include "platform/files.h"

namespace engine {

// The expansion of "%APPFOLDER%", or the Windows folder when nothing defines it.
std::string ChooseAppFolder(const folders::Placeholders& placeholders, const std::string& windowsFolder);

// The log path for this run. A previous log (`previousLog`, may be empty)
// in another folder is deleted now or at the next restart. The registry
// names the previous log: a file there that does not begin like an install
// log is neither reused nor deleted.
std::string ChooseLogPath(platform::FileStore& files, RestartOperations& restart, const std::string& appFolder,
                          const std::string& previousLog);

}  // namespace engine
