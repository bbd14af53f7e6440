// The entries of a folder's entry block: files, shortcuts and internet
// shortcuts to create in that folder.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace package {

inline constexpr uint16_t NoFile = 0xFFFF;

struct FileEntry {
    uint8_t Flags = 0;  // low four bits of the first byte
    uint16_t FileNumber = 0;
    // 0 replace a differing file, 1 replace only an older one, 2 and 3 never.
    int OverwriteMode() const { return Flags & 3; }
    bool RegisterAfterInstall() const { return (Flags & 4) != 0; }
};

struct ShortcutEntry {
    uint16_t Target = 0;
    std::string Name, Description, Arguments;
    uint8_t IconIndex = 0;
    uint16_t IconFile = NoFile;
};

struct UrlEntry {
    std::string Address, Name;
    uint8_t IconIndex = 0;
    uint16_t IconFile = NoFile;
};

using Entry = std::variant<FileEntry, ShortcutEntry, UrlEntry>;

// Decodes a whole block; bytes of no known type are skipped one at a time.
// EDamagedPackage, naming `folder`, when an entry is cut short.
std::vector<Entry> DecodeEntries(std::string_view block, const std::string& folder);
std::string EncodeEntries(const std::vector<Entry>& entries);

}  // namespace package
