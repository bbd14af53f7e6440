/*
 * Streams generated data through deflate into a file behind a fixed head of 156 bytes, so memory
 * stays at two pieces plus zlib's state whatever the total. The head goes out first with a length
 * of zero, because the compressed size is known only at the end, and the field is then overwritten
 * in place. A caller with a ready-made block writes the head alone and appends its own bytes.
 */
#include "bench/one_block_package.h"

#include <zlib.h>

#include <algorithm>
#include <string>

#include "base/le_bytes.h"

namespace bench {

namespace {

void PutLe32(std::FILE* f, uint32_t v) { std::fwrite(base::Le32Bytes(v).data(), 1, 4, f); }

}  // namespace

void WriteOneBlockHead(std::FILE* f, uint32_t blockLength) {
    std::vector<unsigned char> bootstrap(144, 'B');
    std::fwrite(bootstrap.data(), 1, bootstrap.size(), f);
    PutLe32(f, 148);
    PutLe32(f, 0);
    PutLe32(f, blockLength);
}

void WriteDeflatedPackage(const std::filesystem::path& path, size_t bytes, int level, size_t pieceBytes,
                          const std::function<void(std::vector<unsigned char>& piece)>& fill) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    WriteOneBlockHead(f, 0);  // the length, patched below
    z_stream z{};
    deflateInit(&z, level);
    std::vector<unsigned char> in(pieceBytes), out(pieceBytes);
    uint32_t compressed = 0;
    for (size_t done = 0;;) {
        size_t n = std::min(pieceBytes, bytes - done);
        in.resize(n);
        fill(in);
        done += n;
        bool last = done == bytes;
        z.next_in = in.data();
        z.avail_in = static_cast<uInt>(n);
        int result;
        // A full buffer may leave output pending, so deflate runs again. On the last piece only
        // Z_STREAM_END shows that the stream's trailer is out.
        do {
            z.next_out = out.data();
            z.avail_out = static_cast<uInt>(out.size());
            result = deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
            size_t produced = out.size() - z.avail_out;
            std::fwrite(out.data(), 1, produced, f);
            compressed += static_cast<uint32_t>(produced);
        } while (z.avail_out == 0 || (last && result != Z_STREAM_END));
        if (last) break;
    }
    deflateEnd(&z);
    // The length field follows the bootstrap and two four-byte fields: 144 + 4 + 4 = 152.
    std::fseek(f, 152, SEEK_SET);
    PutLe32(f, compressed);
    std::fclose(f);
}

}  // namespace bench
