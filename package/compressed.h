// Compressed blocks: an Int32 length followed by one zlib stream.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "package/volumes.h"

namespace package {

// Blocks read whole into memory never grow beyond this: a package that claims
// more is damaged, and would otherwise exhaust memory.
inline constexpr size_t MaxInflatedBlock = 256u << 20;

// Inflates one whole zlib stream into a string of exactly its size; bytes
// behind the stream's end are ignored. EDecompressionError("error") for
// damaged data, a stream that ends early, one that asks for a preset
// dictionary, or one that inflates beyond MaxInflatedBlock. The memory taken
// on the way is the result's size and a few hundred KiB, never a multiple of
// the size: a block larger than 64 KiB is inflated twice, first only counted.
std::string InflateBuffer(const void* input, size_t count);

// Reads the block at the current package position; a length below 1 is the
// empty string. Its compressed bytes are read in pieces, not held whole.
std::string ReadCompressedBlock(Package& package);

}  // namespace package
