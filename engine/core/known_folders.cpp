#include "engine/core/known_folders.h"

#include "engine/core/path_text.h"

namespace engine {

bool KnownFolders::Contains(const std::string& folder) const {
    return folders_.contains(WithoutTrailingBackslash(folder));
}

void KnownFolders::Add(const std::string& folder) { folders_.insert(WithoutTrailingBackslash(folder)); }

}  // namespace engine
