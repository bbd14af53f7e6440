/*
 * Decides whether a packaged file need not be written over the one on disk. WhySkip applies the
 * record's mode first, using ExistingIsOlder for mode 1, and then compares the contents through
 * ExistingIsIdentical.
 */
#include "engine/overwrite_rules.h"

#include <vector>

#include "base/crc32.h"

namespace engine {

bool ExistingIsOlder(platform::FileStore& files, const package::FileTable& table, const std::string& path, uint32_t n) {
    auto date = files.DosDateTime(path);
    // An unreadable date counts as -1, which is older than any packaged date from 0 up.
    int32_t existingDate = date ? static_cast<int32_t>(*date) : -1;
    bool older = existingDate < table.FileDates.at(n);
    const package::FileVersion& packaged = table.FileVersions.at(n);
    if (!packaged.HasVersion()) return older;
    auto existing = files.FileVersion(path);
    // Versions decide only when both files have one; otherwise the dates do.
    if (!existing) return older;
    auto existingMs = static_cast<int32_t>(existing->Ms), existingLs = static_cast<int32_t>(existing->Ls);
    auto packagedMs = static_cast<int32_t>(packaged.High), packagedLs = static_cast<int32_t>(packaged.Low);
    // The low half matters only when the high halves are equal: 5 and 9 is older than 6 and 0.
    if (existingMs == packagedMs) return existingLs < packagedLs;
    return existingMs < packagedMs;
}

bool ExistingIsIdentical(platform::FileStore& files, const std::string& path, int64_t size, uint32_t crc) {
    if (!files.FileExists(path)) return false;
    auto file = files.OpenRead(path);
    if (!file) return false;
    auto length = (*file)->Size();
    // A different size settles the matter without reading the contents.
    if (!length || *length != size) return false;
    std::vector<char> block(IdentityBlockSize);
    uint32_t sum = 0;
    for (;;) {
        auto got = (*file)->Read(block.data(), IdentityBlockSize);
        if (!got) return false;
        if (*got == 0) break;
        sum = base::UpdateCrc32(sum, block.data(), *got);
    }
    return sum == crc;
}

SkipReason WhySkip(platform::FileStore& files, const package::FileTable& table, const FileRecord& record) {
    uint32_t n = record.FileNumber;
    // Mode 0 goes straight to the content comparison, and so does a file that does not exist yet.
    if (record.Mode != 0 && files.FileExists(record.Path)) {
        if (record.Mode != 1) return SkipReason::NeverReplaced;
        if (!ExistingIsOlder(files, table, record.Path, n)) return SkipReason::NotOlder;
    }
    if (ExistingIsIdentical(files, record.Path, table.FileSizes.at(n), table.FileCrcs.at(n)))
        return SkipReason::Identical;
    return SkipReason::None;
}

}  // namespace engine
