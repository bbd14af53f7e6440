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

// Inflates one whole zlib stream. The output starts at `estimate` bytes (or the
// input size rounded up to 256 when it is 0) and grows until the stream ends.
// EDecompressionError("error") for damaged data or a stream that ends early.
std::string InflateBuffer(const void* input, size_t count, int32_t estimate = 0);

// Reads the block at the current package position; a length below 1 is the
// empty string.
std::string ReadCompressedBlock(Package& package, int32_t estimate = 0);

}  // namespace package
