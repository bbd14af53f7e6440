/*
 * Tracks the bytes used under one root folder against an optional limit; Take reserves growth
 * against the total last measured.
 */
#include "platform/sandbox/disk_quota.h"

namespace platform::sandbox {

namespace fs = std::filesystem;

void DiskQuota::SetLimit(std::optional<uint64_t> bytes) {
    limit_ = bytes;
    Measure();
}

void DiskQuota::Measure() {
    if (!limit_) return;
    used_ = 0;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root_, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        std::error_code sizeError;
        if (it->is_regular_file(sizeError)) used_ += it->file_size(sizeError);
    }
}

bool DiskQuota::Take(uint64_t growth) {
    if (!limit_) return true;
    // Testing used_ first keeps the unsigned subtraction from wrapping: with a limit of 100 and 90
    // used, 10 fits and 11 does not.
    if (used_ > *limit_ || growth > *limit_ - used_) return false;
    used_ += growth;
    return true;
}

uint64_t DiskQuota::Free() {
    Measure();
    return used_ >= *limit_ ? 0 : *limit_ - used_;
}

}  // namespace platform::sandbox
