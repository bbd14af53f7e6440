#include "engine/core/records.h"

#include "engine/core/path_text.h"

namespace engine {

std::string ShortcutFilePath(const ShortcutRecord& shortcut) {
    if (shortcut.Name.empty()) return shortcut.LinkPath;
    return FolderPartOf(shortcut.LinkPath) + shortcut.Name + ".lnk";
}

}  // namespace engine
