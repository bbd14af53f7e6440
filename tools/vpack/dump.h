// `vpack dump`: a package read back through the runtime's own readers, its
// file data streamed and checked, shown as text or as JSON.
#pragma once
#include <string>
#include <vector>

#include "package/contents.h"

namespace vpack {

// The outcome of checking one file's data against the file table.
struct FileCheck {
    bool Stored = false;  // a data block; false for start-up files, whose data come with the header
    std::string Problem;  // empty when size and CRC matched
};

struct DumpedPackage {
    std::string Path;
    package::PackageContents Contents;
    bool Verified = false;
    std::vector<FileCheck> Checks;  // one per file number when verified

    size_t FailedChecks() const;
};

// A missing volume file is an error naming it (base::Exception), as is a
// package that cannot be read; a damaged file is recorded in its check.
DumpedPackage ReadPackageForDump(const std::string& path, bool verify);

std::string DumpText(const DumpedPackage& dumped);
std::string DumpJson(const DumpedPackage& dumped);

// Helpers shared by the two forms.
std::string VersionText(const package::FileVersion& version);
std::string DosDateText(int32_t date);
std::string HexBytes(std::string_view bytes);

}  // namespace vpack
