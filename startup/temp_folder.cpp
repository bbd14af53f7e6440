#include "startup/temp_folder.h"

#include "base/ansi.h"
#include "engine/core/path_text.h"

namespace startup {

namespace {

bool IsLowerHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

}  // namespace

bool IsBootstrapFolderName(std::string_view name) {
    if (name.size() != 11 || !name.starts_with("cbs")) return false;
    for (char c : name.substr(3))
        if (!IsLowerHex(c)) return false;
    return true;
}

std::string ChooseTempFolder(platform::System& system) {
    auto temp = system.TempFolder();
    auto program = system.ProgramPath();
    std::string folder = program ? engine::FolderPartOf(*program) : std::string();
    if (temp && !temp->empty() && !folder.empty()) {
        std::string own = engine::WithoutTrailingBackslash(folder);
        std::string parent = engine::FolderPartOf(own);
        std::string name = own.substr(parent.size());
        if (IsBootstrapFolderName(name) &&
            base::AnsiSameText(engine::WithTrailingBackslash(parent), engine::WithTrailingBackslash(*temp)))
            return engine::WithTrailingBackslash(own);
    }
    if (temp && !temp->empty()) return engine::WithTrailingBackslash(*temp);
    return folder.empty() ? std::string("C:\\") : engine::WithTrailingBackslash(folder);
}

}  // namespace startup
