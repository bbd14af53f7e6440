/*
 * Makes package bytes from the bottom up: zlib streams, length-prefixed blocks, an image with its
 * header, and the volumes cut from it, which WriteVolumes stores through a FreshHost. A failed
 * zlib call is thrown as std::runtime_error, so a test stops there instead of using a broken
 * fixture.
 */
#include "tests/support/raw_package.h"

#include <zlib.h>

#include <stdexcept>

#include "base/le_bytes.h"
#include "package/volumes.h"

namespace test_support {

std::string Le32(uint32_t v) { return base::Le32Bytes(v); }

std::string Deflate(std::string_view data, int level) {
    // Goes in as the worst-case room and comes back from compress2 as the true length, to which
    // the string is then cut.
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    std::string out(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
                  static_cast<uLong>(data.size()), level) != Z_OK)
        throw std::runtime_error("compress2 failed");
    out.resize(size);
    return out;
}

namespace {

// Runs deflate over `input` (Z_FINISH when `last`), appending its output.
void DeflateInto(z_stream& z, std::string_view input, bool last, std::string& out) {
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
    z.avail_in = static_cast<uInt>(input.size());
    char buffer[65536];
    int result;
    // A full buffer may mean that more output is waiting, so the loop goes on. With last set it
    // also runs until Z_STREAM_END, or the stream would lack its end and checksum.
    do {
        z.next_out = reinterpret_cast<Bytef*>(buffer);
        z.avail_out = sizeof buffer;
        result = deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
        if (result == Z_STREAM_ERROR) throw std::runtime_error("deflate failed");
        out.append(buffer, sizeof buffer - z.avail_out);
    } while (z.avail_out == 0 || (last && result != Z_STREAM_END));
}

}  // namespace

std::string DeflateZeros(size_t count) {
    z_stream z{};
    if (deflateInit(&z, 9) != Z_OK) throw std::runtime_error("deflateInit failed");
    const std::string zeros(1 << 20, '\0');
    std::string out;
    for (size_t left = count; left > 0;) {
        size_t n = left < zeros.size() ? left : zeros.size();
        left -= n;
        // left is already reduced, so it is 0 exactly on the final piece: 2.5 MiB goes in as 1, 1
        // and 0.5 MiB, and the third finishes the stream.
        DeflateInto(z, std::string_view(zeros).substr(0, n), left == 0, out);
    }
    // The loop does not run for a count of 0, yet even an empty stream needs its header and end.
    if (count == 0) DeflateInto(z, {}, true, out);
    deflateEnd(&z);
    return out;
}

std::string DeflateWithDictionary(std::string_view data, std::string_view dictionary) {
    z_stream z{};
    if (deflateInit(&z, Z_DEFAULT_COMPRESSION) != Z_OK ||
        deflateSetDictionary(&z, reinterpret_cast<const Bytef*>(dictionary.data()),
                             static_cast<uInt>(dictionary.size())) != Z_OK)
        throw std::runtime_error("deflate with a dictionary failed");
    std::string out;
    DeflateInto(z, data, true, out);
    deflateEnd(&z);
    return out;
}

std::string Block(std::string_view data) {
    std::string z = Deflate(data);
    return Le32(static_cast<uint32_t>(z.size())) + z;
}

std::string PackageImage(int32_t volumeSize, std::string_view rest) {
    std::string image(144, 'B');
    // With the 144 filler bytes this makes 148, so VolumeSize lies at the stored offset and rest
    // starts at byte 152.
    image += Le32(148);
    image += Le32(static_cast<uint32_t>(volumeSize));
    image += rest;
    return image;
}

std::vector<std::string> SplitVolumes(std::string_view image, size_t volumeSize) {
    std::vector<std::string> volumes;
    // volumeSize is the step and must be above zero. An image of 250 bytes cut at 100 gives 100,
    // 100 and 50; an empty one gives no volumes.
    for (size_t at = 0; at < image.size(); at += volumeSize) volumes.emplace_back(image.substr(at, volumeSize));
    return volumes;
}

std::string NoiseBytes(size_t count, uint32_t seed) {
    std::string out(count, '\0');
    // The added 1 gives seed 0 a state of 1; a zero state would stay zero through the shifts
    // below.
    uint32_t x = seed * 2654435761u + 1;
    for (char& c : out) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        c = static_cast<char>(x);
    }
    return out;
}

std::string WriteVolumes(FreshHost& host, const std::vector<std::string>& volumes, const std::string& name) {
    std::string first = host.PathOf(name + ".exe");
    for (size_t i = 0; i < volumes.size(); ++i)
        host.WriteFile(package::VolumeFileName(first, static_cast<int32_t>(i + 1)), volumes[i]);
    return first;
}

}  // namespace test_support
