// Checks the data of one file, chunk by chunk as they stream out of the
// package, against the size and CRC-32 of the file table. A zlib stream can
// be sound and still hold other data than the table promises; such data are
// damaged all the same.
#pragma once
#include <cstddef>
#include <cstdint>

namespace engine {

class FileDataCheck {
public:
    FileDataCheck(int32_t expectedSize, uint32_t expectedCrc)
        : expectedSize_(expectedSize), expectedCrc_(expectedCrc) {}

    // Adds the next chunk; false once the data run past the expected size,
    // so that the caller can stop before writing them.
    [[nodiscard]] bool Add(const void* data, size_t count);
    // The same for a chunk whose CRC-32 is known: `crcAfter` is that of
    // all the data up to the chunk's end.
    [[nodiscard]] bool Add(size_t count, uint32_t crcAfter);
    // The data seen so far are exactly the file of the table.
    bool Matches() const;

private:
    int64_t expectedSize_;
    uint32_t expectedCrc_;
    int64_t size_ = 0;
    uint32_t crc_ = 0;
};

}  // namespace engine
