#include "engine/folder_creation.h"

#include "base/errors.h"
#include "engine/path_text.h"

namespace engine {

namespace {

bool IsFolder(platform::FileStore& files, const std::string& path) {
    auto bits = files.GetAttributes(path);
    return bits && (*bits & platform::attr::Directory) != 0;
}

}  // namespace

bool CreateFolderPath(platform::FileStore& files, const std::string& folder, std::optional<platform::OsError>* cause) {
    std::string path = WithoutTrailingBackslash(folder);
    if (path.size() < 3 || IsFolder(files, path)) return true;
    std::string parent = FolderPartOf(path);
    if (parent == path) return true;
    if (!CreateFolderPath(files, parent, cause)) return false;
    auto created = files.CreateFolder(path);
    if (!created && cause) *cause = created.error();
    return created.has_value();
}

// The system's reason goes into the message only when the creation raised;
// a folder that simply could not be made is told by item 74 alone.
void EnsureFolder(platform::FileStore& files, const Messages& messages, const std::string& folder) {
    bool created = false;
    try {
        created = CreateFolderPath(files, folder);
    } catch (const std::exception& e) {
        throw base::Exception(messages.UncreatableFolder(folder, e.what()));
    }
    if (!created) throw base::Exception(messages.UncreatableFolder(folder, ""));
}

}  // namespace engine
