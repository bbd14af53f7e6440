// The components page's size line: how many bytes the chosen components'
// files take, and what share of the application folder's drive that is.
// Sizes are kept in 64 bits: a selection can pass 2 GiB.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "package/components.h"
#include "package/filetable.h"
#include "platform/files.h"

namespace wizard {

// The free space counted for the size line never goes above this; a drive
// that cannot be queried counts as this much.
inline constexpr int64_t MaxCountedFreeSpace = 2147483647;

// The bytes of every file entry of the folder tree, child folders first, then
// the folder's own entries; shortcuts add nothing.
int64_t FolderTreeSize(const package::TComponentFolder& folder, const package::FileTable& files);

// The free bytes of the drive the path begins with (its first character,
// upper-cased, is the drive letter), at most MaxCountedFreeSpace.
int64_t FreeSpaceOfDrive(platform::FileStore& disks, const std::string& path);

// 99 when there are 100 bytes free or less, else total div (free div 100).
int64_t SizePercent(int64_t total, int64_t freeSpace);

// "1.00 MB" with two decimals and the given decimal separator: GB above
// 2^30 bytes, MB above 2^20, kB otherwise.
std::string SizeText(int64_t total, char decimalSeparator);

// Above this percentage the line turns red and bold.
inline constexpr int64_t WarningPercent = 90;

}  // namespace wizard
