// The inflater for a zlib stream held whole in memory whose decoded size is
// known: libdeflate's where the build has it (about 1.7 times zlib's speed).
// Streams that are read piece by piece stay with zlib.
#pragma once
#include <cstddef>

namespace engine {

// True when the build has a whole-buffer inflater; without one
// InflateWhole always declines.
bool HaveWholeInflater();

// Inflates the zlib stream at the start of `input` into `output`, which
// must come out at exactly `size` bytes. False for anything else: damaged
// data, a stream shorter or longer than `size`, a preset dictionary, a
// wrong Adler-32, no inflater or no memory for it. The caller then inflates
// the stream with zlib, which reports whatever is wrong with it exactly.
bool InflateWhole(const unsigned char* input, size_t inputSize, char* output, size_t size);

}  // namespace engine
