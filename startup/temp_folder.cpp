#include "startup/temp_folder.h"

#include "engine/core/path_text.h"

namespace startup {

std::string ChooseTempFolder(platform::System& system) {
    auto temp = system.TempFolder();
    if (temp && !temp->empty()) return engine::WithTrailingBackslash(*temp);
    auto program = system.ProgramPath();
    std::string folder = program ? engine::FolderPartOf(*program) : std::string();
    return folder.empty() ? std::string("C:\\") : engine::WithTrailingBackslash(folder);
}

}  // namespace startup
