// The file table: for every file number its name, data position, date,
// version, size and CRC-32. Start-up files come first, then the section's own.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "package/volumes.h"

namespace package {

// First version word of a file that has no version resource.
inline constexpr uint32_t NoVersion = 0xB669FD2E;

struct FileVersion {
    uint32_t Low = NoVersion;  // the two low parts of the version
    uint32_t High = 0;         // the two high parts
    bool HasVersion() const { return Low != NoVersion; }
};

struct FileTable {
    std::vector<std::string> TempFileNames;  // start-up files, in extraction order
    std::vector<std::string> FileNames;      // the section's own files
    std::vector<int32_t> FileDataPos;        // -1 for a start-up file
    std::vector<int32_t> FileDates;          // DOS date-time, local time
    std::vector<FileVersion> FileVersions;
    std::vector<int32_t> FileSizes;
    std::vector<uint32_t> FileCrcs;
    std::vector<std::string> InstalledPaths;  // set by the installation

    size_t Count() const { return TempFileNames.size() + FileNames.size(); }
    bool IsValid(uint32_t number) const { return number < Count(); }
    // The file's name; EDamagedPackage for a number beyond the table.
    const std::string& FileNameOf(uint32_t number) const;
    // The uninstaller always has the last number.
    uint32_t UninstallerNumber() const { return static_cast<uint32_t>(Count() - 1); }
};

// Reads the names and the five tables; TempFileNames must already be filled.
void ReadFileTable(Package& package, FileTable& table);

}  // namespace package
