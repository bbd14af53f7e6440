// Whether an existing file must be replaced: the overwrite mode, the version
// and date rule, and the identity test by size and CRC-32.
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/records.h"
#include "package/filetable.h"
#include "platform/files.h"

namespace engine {

// Blocks in which an existing file is read for its CRC-32.
inline constexpr uint32_t IdentityBlockSize = 32768;

// True when the existing file is older than the package's file number `n`:
// by version when both have one, else by DOS date-time (an unreadable date
// counts as -1, older than any).
bool ExistingIsOlder(platform::FileStore& files, const package::FileTable& table, const std::string& path, uint32_t n);

// True when a file exists at `path` with exactly that size and CRC-32; any
// error while reading it counts as not identical.
bool ExistingIsIdentical(platform::FileStore& files, const std::string& path, int64_t size, uint32_t crc);

// The skip test: mode 0 replaces a file that differs, mode 1 only an older
// one that differs, modes 2 and 3 never replace one, no mode rewrites an
// identical file.
enum class SkipReason { None, NeverReplaced, NotOlder, Identical };
SkipReason WhySkip(platform::FileStore& files, const package::FileTable& table, const FileRecord& record);
inline bool MustSkip(platform::FileStore& files, const package::FileTable& table, const FileRecord& record) {
    return WhySkip(files, table, record) != SkipReason::None;
}

}  // namespace engine
