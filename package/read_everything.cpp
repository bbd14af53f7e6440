/*
 * Reads the contents and decodes the folders' entries first, then inflates file data piece by
 * piece, keeping only a running size and CRC, so damage in the contents is reported before damage
 * in a file.
 */
#include "package/read_everything.h"

#include <vector>

#include "base/crc32.h"
#include "base/errors.h"
#include "package/streams.h"

namespace package {

namespace {

void CheckFileData(package::Package& p, const package::FileTable& table, size_t number) {
    p.SeekPackage(table.FileDataPos[number]);
    package::TSetupDataFileStream counted(p);
    // The block starts with its packed length, which must be set before the inflater reads: while
    // Remaining is 0, the counted stream delivers nothing.
    counted.Remaining = static_cast<int32_t>(p.ReadU32());
    package::TDecompressionStream inflater(counted);
    std::vector<char> buffer(65536);
    uint32_t crc = 0;
    int64_t size = 0;
    while (int32_t got = inflater.Read(buffer.data(), static_cast<int32_t>(buffer.size()))) {
        crc = base::UpdateCrc32(crc, buffer.data(), static_cast<size_t>(got));
        size += got;
    }
    // A packed length that is too short ends the loop without an exception, since the inflater
    // just delivers less; this comparison catches it.
    if (size != table.FileSizes[number] || crc != table.FileCrcs[number])
        throw base::EDamagedPackage("file " + table.FileNameOf(static_cast<uint32_t>(number)) +
                                    " does not match its size and CRC");
}

}  // namespace

package::PackageContents ReadEverything(package::Package& p) {
    package::PackageContents contents = package::ReadPackageContents(p);
    package::UpdateRequired(contents.Components);
    for (const auto& component : contents.Components)
        for (const auto& child : component.Folders->Children)
            package::DecodeEntries(child.second->Entries, child.first);
    for (size_t i = 0; i < contents.Files.Count(); ++i)
        if (contents.Files.FileDataPos[i] >= 0) CheckFileData(p, contents.Files, i);
    return contents;
}

}  // namespace package
