/*
 * Computes the figures of the components page's size line in independent steps. FolderTreeSize
 * adds up file sizes, FreeSpaceOfDrive finds the room on the drive, SizePercent relates two such
 * numbers and SizeText formats a size. No state is kept between the calls.
 */
#include "wizard/size_line.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "package/entries.h"

namespace wizard {

namespace {

// A number beyond the file table is a damaged package, which FileNameOf
// reports with the number.
int64_t FileSizeOf(const package::FileTable& files, uint16_t number) {
    // Called for its check alone, which must come before the index below.
    files.FileNameOf(number);
    return files.FileSizes[number];
}

}  // namespace

int64_t FolderTreeSize(const package::TComponentFolder& folder, const package::FileTable& files) {
    int64_t total = 0;
    for (const auto& [name, child] : folder.Children) total += FolderTreeSize(*child, files);
    if (folder.Entries.empty()) return total;
    for (const package::Entry& entry : package::DecodeEntries(folder.Entries, folder.RawName))
        if (const auto* file = std::get_if<package::FileEntry>(&entry)) total += FileSizeOf(files, file->FileNumber);
    return total;
}

int64_t FreeSpaceOfDrive(platform::FileStore& disks, const std::string& path) {
    // Without a leading letter, as in a network path, there is no drive to ask, and the cap stands
    // in.
    if (path.empty() || !std::isalpha(static_cast<unsigned char>(path[0]))) return MaxCountedFreeSpace;
    std::string root = {char(std::toupper(static_cast<unsigned char>(path[0]))), ':', '\\'};
    platform::Result<uint64_t> free = disks.FreeSpace(root);
    if (!free) return MaxCountedFreeSpace;
    return static_cast<int64_t>(std::min<uint64_t>(*free, MaxCountedFreeSpace));
}

int64_t SizePercent(int64_t total, int64_t freeSpace) {
    // Also keeps the divisor from being zero. With 1000 free, a total of 250 gives 250 / 10 = 25;
    // the result can pass 100.
    if (freeSpace <= 100) return 99;
    return total / (freeSpace / 100);
}

std::string SizeText(int64_t total, char decimalSeparator) {
    constexpr int64_t KiB = 1024, MiB = KiB * 1024, GiB = MiB * 1024;
    const char* unit = "kB";
    int64_t divisor = KiB;
    // The limit itself stays in the smaller unit: exactly 2^20 bytes reads 1024.00 kB.
    if (total > GiB) {
        unit = "GB";
        divisor = GiB;
    } else if (total > MiB) {
        unit = "MB";
        divisor = MiB;
    }
    char text[64];
    std::snprintf(text, sizeof text, "%.2f %s", double(total) / double(divisor), unit);
    std::string result = text;
    std::replace(result.begin(), result.end(), '.', decimalSeparator);
    return result;
}

}  // namespace wizard
