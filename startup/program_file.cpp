#include "startup/program_file.h"

#include "engine/core/restart_operations.h"
#include "folders/system_folders.h"

namespace startup {

void DeleteProgramFile(platform::Host& host, std::string wininitPath) {
    auto program = host.System.ProgramPath();
    if (!program) return;
    if (wininitPath.empty()) wininitPath = folders::DetectSystemFolders(host).WininitPath;
    engine::RestartOperations(host.Files, wininitPath).DeleteFileOrSchedule(*program);
}

}  // namespace startup
