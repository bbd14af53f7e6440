#include "engine/core/folder_creation.h"

#include <cctype>

#include "base/errors.h"
#include "engine/core/path_text.h"

namespace engine {

namespace {

bool IsFolder(platform::FileStore& files, const std::string& path) {
    auto bits = files.GetAttributes(path);
    return bits && (*bits & platform::attr::Directory) != 0;
}

bool Exists(platform::FileStore& files, const std::string& path, KnownFolders* known) {
    if (known && known->Contains(path)) return true;
    if (!IsFolder(files, path)) return false;
    if (known) known->Add(path);
    return true;
}

// "X:\..." or "\\server\share...": a path that names its place itself.
// Any other path would be taken relative to the current directory or drive,
// so that a folder typed as "Tools" or "C:Tools" would land wherever the
// program happens to run.
bool IsFullyQualified(const std::string& path) {
    if (path.size() >= 3 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':' && path[2] == '\\')
        return true;
    return path.size() >= 3 && path[0] == '\\' && path[1] == '\\' && path[2] != '\\';
}

}  // namespace

bool CreateFolderPath(platform::FileStore& files, const std::string& folder, std::optional<platform::OsError>* cause,
                      KnownFolders* known) {
    if (!IsFullyQualified(folder) && !(folder.size() == 2 && folder[1] == ':')) return false;
    std::string path = WithoutTrailingBackslash(folder);
    if (path.size() < 3 || Exists(files, path, known)) return true;
    std::string parent = FolderPartOf(path);
    if (parent == path) return true;
    if (!CreateFolderPath(files, parent, cause, known)) return false;
    auto created = files.CreateFolder(path);
    if (!created && cause) *cause = created.error();
    if (created && known) known->Add(path);
    return created.has_value();
}

// The system's reason goes into the message only when the creation raised;
// a folder that simply could not be made is told by item::UncreatableFolder
// alone.
void EnsureFolder(platform::FileStore& files, const Messages& messages, const std::string& folder,
                  KnownFolders* known) {
    bool created = false;
    try {
        created = CreateFolderPath(files, folder, nullptr, known);
    } catch (const std::exception& e) {
        throw base::Exception(messages.UncreatableFolder(folder, e.what()));
    }
    if (!created) throw base::Exception(messages.UncreatableFolder(folder, ""));
}

}  // namespace engine
