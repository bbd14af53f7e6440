// `vpack dump`: a package read back through the runtime's own readers, its
// file data streamed and checked, shown as text or as JSON.
#pragma once
#include <optional>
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
// The JSON form's version: 2 writes texts as UTF-8, the registry block
// decoded beside its bytes, and dates and versions as text beside their numbers.
inline constexpr int JsonDumpFormat = 2;
std::string DumpJson(const DumpedPackage& dumped);

// Helpers shared by the two forms.
std::string VersionText(const package::FileVersion& version);
std::string DosDateText(int32_t date);  // "2024-05-01 12:30:00"
std::string IsoDateTime(int32_t date);  // "2024-05-01T12:30:00"
// The release date header field (a day number, as the runtime reads it) as
// "2024-05-01"; nothing when the field is not a day number.
std::optional<std::string> IsoReleaseDate(const package::HeaderFieldValues& fields);
std::string HexBytes(std::string_view bytes);

}  // namespace vpack
