// The sequential part of a package: everything from VolumeSize to the end of
// the finish options, as the runtime reads it front to back.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "package/writer/writer.h"

namespace package::writer {

// A start-up file the header names, in the order the runtime extracts them.
struct StartupItem {
    const char* Role;
    const std::string& Name;
    const std::string& Data;
    const StartupFacts& Facts;
};

std::vector<StartupItem> NamedStartupFiles(const PackageDraft& draft);

struct EncodedSections {
    std::string Bytes;
    // Where in Bytes the tables lie that only the data blocks can fill in:
    // entry i of each belongs to file number i.
    size_t FileDataPosAt = 0;
    size_t FileSizesAt = 0;
    size_t FileCrcsAt = 0;
    size_t StartupCount = 0;
};

// The draft's own files get data position, size and CRC 0 in the tables.
EncodedSections EncodeSections(const PackageDraft& draft);

}  // namespace package::writer
