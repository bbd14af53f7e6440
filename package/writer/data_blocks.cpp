/*
 * Writes one file's data block in a single pass: a zero length goes down first, the encoder's
 * pieces follow, and the length is patched in once Next has returned the compressed size.
 */
#include "package/writer/data_blocks.h"

#include <limits>

#include "package/writer/bytes.h"
#include "package/writer/draft_checks.h"

namespace package::writer {

namespace {

constexpr int64_t MaxInt32 = std::numeric_limits<int32_t>::max();

}  // namespace

DataBlockFacts AppendDataBlock(VolumeSink& sink, const DraftFile& file, BlockEncoder& encoder,
                               const std::function<void(size_t)>& consumed) {
    DataBlockFacts facts;
    int64_t start = sink.Position();
    if (start > MaxInt32)
        Refuse("the data of file " + file.Name + " would start beyond the 2 GiB a package can address.");
    facts.Position = static_cast<int32_t>(start);
    sink.Append(LeU32(0));

    // Checked after each piece, so an oversized package stops during the file rather than after
    // it.
    auto append = [&](std::string_view bytes) {
        sink.Append(bytes);
        if (sink.Position() > MaxInt32)
            Refuse("the package would grow beyond the 2 GiB it can address, at the data of file " + file.Name + ".");
    };
    EncodedFacts encoded = encoder.Next(append, consumed);
    // The cast fits because Next refuses a file over 2 GiB.
    facts.Size = static_cast<int32_t>(encoded.Size);
    facts.Crc = encoded.Crc;
    sink.Patch(start, LeU32(static_cast<uint32_t>(encoded.Compressed)));
    return facts;
}

}  // namespace package::writer
