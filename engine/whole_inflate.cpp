#include "engine/whole_inflate.h"

#include <memory>

#ifdef COBBLE_HAVE_LIBDEFLATE
#include <libdeflate.h>
#endif

namespace engine {

#ifdef COBBLE_HAVE_LIBDEFLATE

namespace {

struct DecompressorFree {
    void operator()(libdeflate_decompressor* decompressor) const { libdeflate_free_decompressor(decompressor); }
};

// One decompressor for each thread, made at its first stream: it holds only
// the decoding tables, and is not shared between threads.
libdeflate_decompressor* ThreadDecompressor() {
    thread_local std::unique_ptr<libdeflate_decompressor, DecompressorFree> decompressor(
        libdeflate_alloc_decompressor());
    return decompressor.get();
}

}  // namespace

bool HaveWholeInflater() { return true; }

bool InflateWhole(const unsigned char* input, size_t inputSize, char* output, size_t size) {
    libdeflate_decompressor* decompressor = ThreadDecompressor();
    if (!decompressor) return false;
    size_t in = 0, out = 0;
    // A stream that would come out longer than `size` stops as too long,
    // without writing past `output`.
    libdeflate_result result = libdeflate_zlib_decompress_ex(decompressor, input, inputSize, output, size, &in, &out);
    return result == LIBDEFLATE_SUCCESS && out == size;
}

#else

bool HaveWholeInflater() { return false; }

bool InflateWhole(const unsigned char*, size_t, char*, size_t) { return false; }

#endif

}  // namespace engine
