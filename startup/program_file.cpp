#include "startup/program_file.h"

#include "base/ansi.h"
#include "engine/core/path_text.h"
#include "engine/core/restart_operations.h"
#include "folders/system_folders.h"

namespace startup {

void DeleteProgramFile(platform::Host& host, std::string wininitPath) {
    auto program = host.System.ProgramPath();
    if (!program) return;
    std::optional<std::string> bootstrapFolder = host.System.EnvironmentVariable(BootstrapFolderVariable);
    if (bootstrapFolder && !bootstrapFolder->empty() &&
        base::AnsiSameText(engine::FolderPartOf(*program), folders::WithoutTrailingBackslash(*bootstrapFolder) + "\\"))
        return;
    if (wininitPath.empty()) wininitPath = folders::DetectSystemFolders(host).WininitPath;
    engine::RestartOperations(host.Files, wininitPath).DeleteFileOrSchedule(*program);
}

}  // namespace startup
