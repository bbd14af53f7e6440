/*
 * Finds a runtime program by trying a short list of folders in order of precedence and returning
 * the first regular file of the wanted name. A folder that lacks the program does not end the
 * search, even when the caller named it explicitly; the next one is tried.
 */
#include "tools/vpack/runtime_programs.h"

#include <cstdlib>
#include <system_error>
#include <vector>

namespace vpack {

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> SearchedFolders(const std::optional<fs::path>& runtimeFolder) {
    std::vector<fs::path> folders;
    if (runtimeFolder) folders.push_back(*runtimeFolder);
    // An empty VPACK_RUNTIME counts as unset.
    if (const char* fromEnvironment = std::getenv("VPACK_RUNTIME"); fromEnvironment && *fromEnvironment)
        folders.emplace_back(fromEnvironment);
    std::error_code error;
    // On Linux this link leads to the running executable. If it cannot be read, that folder is
    // left out and no error is raised.
    fs::path self = fs::read_symlink("/proc/self/exe", error);
    if (!error) folders.push_back(self.parent_path());
    return folders;
}

}  // namespace

std::optional<fs::path> FindRuntimeProgram(const std::string& name, const std::optional<fs::path>& runtimeFolder) {
    for (const fs::path& folder : SearchedFolders(runtimeFolder)) {
        // The error code keeps an unreadable or missing folder from throwing; it simply counts as
        // not holding the program.
        std::error_code error;
        // Named in full: the manifest's own paths are read from its folder.
        if (fs::is_regular_file(folder / name, error)) return fs::absolute(folder / name);
    }
    return std::nullopt;
}

}  // namespace vpack
