// The records of one installation: what to put where, made from the selected
// components' folder trees.
#pragma once
#include <cstdint>
#include <string>

#include "package/entries.h"

namespace engine {

// One file to put in place.
struct FileRecord {
    std::string Path;         // full destination path
    uint16_t FileNumber = 0;  // index into the file table
    bool Shared = false;      // lies in a shared folder
    int Mode = 0;             // 0 replace unless identical, 1 only an older file, 2 and 3 never
    bool Register = false;    // register as COM server or type library afterwards
};

// One shortcut file (.lnk) to create.
struct ShortcutRecord {
    uint16_t Target = 0;
    uint16_t IconFile = package::NoFile;  // none: the target's own icon
    std::string LinkPath;                 // folder + the target's name with ".lnk"
    std::string Name;                     // when set, replaces the name part of LinkPath
    std::string Description;
    std::string Arguments;
    uint8_t IconIndex = 0;
};

// The .lnk file a shortcut becomes: LinkPath, its name part replaced by
// Name + ".lnk" when Name is set.
std::string ShortcutFilePath(const ShortcutRecord& shortcut);

// One internet shortcut file (.url) to create.
struct UrlRecord {
    std::string URL;
    std::string Name;
    std::string Path;  // folder + Name + ".url"
    uint16_t IconFile = package::NoFile;
    uint8_t IconIndex = 0;
};

}  // namespace engine
