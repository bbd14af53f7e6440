#include "engine/file_data_check.h"

#include "base/crc32.h"

namespace engine {

bool FileDataCheck::Add(const void* data, size_t count) {
    size_ += static_cast<int64_t>(count);
    // size_ keeps the excess, so Matches stays false after a refusal.
    if (size_ > expectedSize_) return false;
    crc_ = base::UpdateCrc32(crc_, data, count);
    return true;
}

bool FileDataCheck::Add(size_t count, uint32_t crcAfter) {
    size_ += static_cast<int64_t>(count);
    if (size_ > expectedSize_) return false;
    crc_ = crcAfter;
    return true;
}

bool FileDataCheck::Matches() const { return size_ == expectedSize_ && crc_ == expectedCrc_; }

}  // namespace engine
