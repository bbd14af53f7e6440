// The data of one file's block in the package, as the extractor writes them:
// chunk by chunk, each with the CRC-32 of the file's data so far. The data
// are inflated on the calling thread as they are read (StreamedFileData), or
// ahead of their turn on other threads (DecodeAhead).
#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "package/streams.h"
#include "package/volumes.h"

namespace engine {

// Decompressed data move in chunks of this size.
inline constexpr int32_t ExtractionChunkSize = 65536;

struct DataChunk {
    const char* Data = nullptr;
    uint32_t Size = 0;      // 0: the data have ended
    uint32_t CrcAfter = 0;  // CRC-32 of the file's data up to the end of this chunk
};

class FileDataSource {
public:
    virtual ~FileDataSource() = default;
    // The block's length: the size of its zlib stream, below 1 for an empty
    // file. Raises when it cannot be read.
    virtual int32_t BlockLength() = 0;
    // The next chunk: ExtractionChunkSize bytes, fewer only for the last one,
    // Size 0 once the data have ended. Raises when the data are damaged, end
    // before their zlib stream does or cannot be read; every chunk before
    // was whole.
    virtual DataChunk Next() = 0;
};

// Reads the block at the package's current position and inflates it here,
// one chunk a call.
class StreamedFileData : public FileDataSource {
public:
    explicit StreamedFileData(package::Package& package) : package_(package), counted_(package) {}

    int32_t BlockLength() override;
    DataChunk Next() override;

private:
    package::Package& package_;
    package::TSetupDataFileStream counted_;
    std::optional<package::TDecompressionStream> inflater_;
    std::vector<char> buffer_;
    uint32_t crc_ = 0;
    bool ended_ = false;
};

}  // namespace engine
