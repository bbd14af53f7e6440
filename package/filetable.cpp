#include "package/filetable.h"

#include "base/errors.h"
#include "base/lereader.h"
#include "base/lines.h"
#include "package/compressed.h"
#include "package/plain_name_checks.h"

namespace package {

namespace {

// Reads n raw 32-bit numbers, checking first that the volume holds them.
template <class T>
std::vector<T> ReadTable(Package& package, size_t n, const char* what) {
    ReadingScope scope(package, std::string("the file table (") + what + ")");
    package.ExpectInVolume(static_cast<int64_t>(n) * 4);
    // Allocated after the check above, so a count the volume cannot hold does not take memory
    // first.
    std::string raw(n * 4, '\0');
    if (n) package.ReadPackage(raw.data(), static_cast<uint32_t>(raw.size()));
    base::LeReader in(raw, what);
    std::vector<T> values(n);
    for (T& v : values) v = static_cast<T>(in.U32());
    return values;
}

}  // namespace

const std::string& FileTable::FileNameOf(uint32_t number) const {
    if (number < TempFileNames.size()) return TempFileNames[number];
    if (number < Count()) return FileNames[number - TempFileNames.size()];
    throw base::EDamagedPackage("The setup package is damaged: it refers to file number " + std::to_string(number) +
                                ", but its file table holds only " + std::to_string(Count()) + " files.");
}

void ReadFileTable(Package& package, FileTable& table) {
    {
        ReadingScope scope(package, "the file names");
        table.FileNames = base::SplitLines(ReadCompressedBlock(package));
    }
    for (size_t j = 0; j < table.FileNames.size(); ++j)
        CheckPlainName(table.FileNames[j],
                       {"file name", " (file number " + std::to_string(table.TempFileNames.size() + j) + ")"});
    size_t n = table.Count();
    // The highest number is then 0xFFFE, which keeps 0xFFFF free for NoFile.
    if (n > 0xFFFF)
        throw base::EDamagedPackage("The setup package is damaged: its file table names " + std::to_string(n) +
                                    " files, more than the 65,535 a package can number.");
    table.FileDataPos = ReadTable<int32_t>(package, n, "data positions");
    table.FileDates = ReadTable<int32_t>(package, n, "dates");
    std::vector<uint32_t> words = ReadTable<uint32_t>(package, 2 * n, "versions");
    table.FileVersions.resize(n);
    // Each file has two words, the low one first: file 3 takes words 6 and 7.
    for (size_t i = 0; i < n; ++i) table.FileVersions[i] = {words[2 * i], words[2 * i + 1]};
    table.FileSizes = ReadTable<int32_t>(package, n, "sizes");
    table.FileCrcs = ReadTable<uint32_t>(package, n, "CRC values");
    // One empty path per file, so that a file number can index this list like the tables.
    table.InstalledPaths.assign(n, std::string());
}

}  // namespace package
