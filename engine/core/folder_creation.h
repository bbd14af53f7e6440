// Creating destination folders with their missing parents.
#pragma once
#include <optional>
#include <string>

#include "engine/core/known_folders.h"
#include "engine/core/messages.h"
#include "platform/files.h"

namespace engine {

// Creates the folder and its missing parents. False when one cannot be
// created, and for a path that is not fully qualified (a drive's root
// "X:\..." or a share "\\server\share..."), which is never taken relative
// to the current directory; `cause` then receives the system's reason when
// it gave one. Folders in `known` count as existing without a look; those
// found or made are added to it.
bool CreateFolderPath(platform::FileStore& files, const std::string& folder,
                      std::optional<platform::OsError>* cause = nullptr, KnownFolders* known = nullptr);

// CreateFolderPath, or an exception with item::UncreatableFolder naming the
// folder and item::ErrorAdvice; when CreateFolderPath raised, its message
// follows the folder's text in parentheses. `known` as for CreateFolderPath.
void EnsureFolder(platform::FileStore& files, const Messages& messages, const std::string& folder,
                  KnownFolders* known = nullptr);

}  // namespace engine
