// File data blocks: an Int32 length and one zlib stream, deflated by the
// block encoder in segments, so that no file is ever held whole.
#pragma once
#include <cstdint>
#include <functional>

#include "package/writer/block_encoder.h"
#include "package/writer/block_encoder.h"
#include "package/writer/volume_sink.h"
#include "package/writer/writer.h"

namespace package::writer {

struct DataBlockFacts {
    int32_t Position = 0;  // package position of the block's length
    int32_t Size = 0;      // uncompressed bytes
    uint32_t Crc = 0;
};

// Appends the block of `file`, the next file of `encoder`, at the sink's
// position, which must leave room for the length in the current volume.
// `consumed`, when given, is told the size of every segment deflated.
DataBlockFacts AppendDataBlock(VolumeSink& sink, const DraftFile& file, BlockEncoder& encoder,
                               const std::function<void(size_t)>& consumed = {});

}  // namespace package::writer
