// A whole package read front to back into memory, in the order the runtime
// reads it: what `vpack dump`, the tests and the fuzzer look at.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "package/components.h"
#include "package/filetable.h"
#include "package/filetypes.h"
#include "package/header.h"
#include "package/options.h"

namespace package {

struct StartupFile {
    std::string Role;  // "icon", "readme", "license", "supportdll", "background"
    std::string Name;
    std::string Data;
};

struct PackageContents {
    uint32_t DataOffset = 0;
    int32_t VolumeSize = 0;
    PackageHeader Header;
    HeaderFieldValues Fields;
    std::vector<StartupFile> StartupFiles;
    std::vector<TComponent> Components;
    FileTable Files;
    std::string RegistryData;
    FileTypeList FileTypes;
    FinishOptions Finish;
};

// Opens the package and reads every section, leaving the package open and
// positioned after the finish options.
PackageContents ReadPackageContents(Package& package, const ExpandFunction& expand = NoExpansion);

}  // namespace package
