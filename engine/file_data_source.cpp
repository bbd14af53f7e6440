#include "engine/file_data_source.h"

#include "base/crc32.h"
#include "base/errors.h"

namespace engine {

int32_t StreamedFileData::BlockLength() {
    counted_.Remaining = static_cast<int32_t>(package_.ReadU32());
    return counted_.Remaining;
}

DataChunk StreamedFileData::Next() {
    if (ended_) return {};
    if (!inflater_) {
        // The size and CRC-32 check of the extractor covers every byte;
        // zlib's own Adler-32 would only cost time.
        inflater_.emplace(counted_, package::TDecompressionStream::Adler32::Skip);
        buffer_.resize(ExtractionChunkSize);
    }
    int32_t got = inflater_->Read(buffer_.data(), ExtractionChunkSize);
    // The stretch ended before the zlib stream did.
    if (got < ExtractionChunkSize && !inflater_->Finished()) throw base::EDecompressionError("error");
    ended_ = got < ExtractionChunkSize;
    crc_ = base::UpdateCrc32(crc_, buffer_.data(), static_cast<size_t>(got));
    return {buffer_.data(), static_cast<uint32_t>(got), crc_};
}

}  // namespace engine
