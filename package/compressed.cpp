#include "package/compressed.h"

#include <zlib.h>

#include <algorithm>

#include "base/errors.h"

namespace package {

namespace {

[[noreturn]] void DecompressionFailed() { throw base::EDecompressionError("error"); }

// Ends inflation on every way out of InflateBuffer.
struct InflateGuard {
    z_stream& stream;
    bool ended = false;
    void End() {
        ended = true;
        if (inflateEnd(&stream) < 0) DecompressionFailed();
    }
    ~InflateGuard() {
        if (!ended) inflateEnd(&stream);
    }
};

}  // namespace

std::string InflateBuffer(const void* input, size_t count, int32_t estimate) {
    size_t step = (count + 255) / 256 * 256;
    if (step == 0) step = 256;
    std::string out(estimate > 0 ? static_cast<size_t>(estimate) : step, '\0');

    z_stream stream{};
    stream.next_in = static_cast<Bytef*>(const_cast<void*>(input));
    stream.avail_in = static_cast<uInt>(count);
    if (inflateInit(&stream) != Z_OK) DecompressionFailed();
    InflateGuard guard{stream};

    size_t produced = 0;
    for (;;) {
        stream.next_out = reinterpret_cast<Bytef*>(out.data() + produced);
        stream.avail_out = static_cast<uInt>(out.size() - produced);
        int result = inflate(&stream, Z_FINISH);
        produced = out.size() - stream.avail_out;
        if (result == Z_STREAM_END) break;
        // Z_BUF_ERROR with output room left means the input ran out first.
        if (result < 0 && !(result == Z_BUF_ERROR && stream.avail_out == 0)) DecompressionFailed();
        if (out.size() >= MaxInflatedBlock) DecompressionFailed();
        // Grow by the step, but never by less than the size reached so far:
        // output many times the input would otherwise be copied over and over.
        size_t grow = step > out.size() ? step : out.size();
        out.resize(std::min(out.size() + grow, MaxInflatedBlock));
    }
    guard.End();
    out.resize(produced);
    return out;
}

std::string ReadCompressedBlock(Package& package, int32_t estimate) {
    unsigned char raw[4];
    package.ReadPackage(raw, 4);
    int32_t length = static_cast<int32_t>(raw[0] | raw[1] << 8 | raw[2] << 16 | static_cast<uint32_t>(raw[3]) << 24);
    if (length < 1) return {};
    package.ExpectInVolume(length);
    std::string data(static_cast<size_t>(length), '\0');
    package.ReadPackage(data.data(), static_cast<uint32_t>(length));
    return InflateBuffer(data.data(), data.size(), estimate);
}

}  // namespace package
