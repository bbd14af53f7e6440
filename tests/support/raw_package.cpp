#include "tests/support/raw_package.h"

#include <zlib.h>

#include <stdexcept>

#include "package/volumes.h"

namespace test_support {

std::string Le32(uint32_t v) {
    std::string out(4, '\0');
    for (int i = 0; i < 4; ++i) out[i] = static_cast<char>(v >> (8 * i) & 0xFF);
    return out;
}

std::string Deflate(std::string_view data, int level) {
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    std::string out(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
                  static_cast<uLong>(data.size()), level) != Z_OK)
        throw std::runtime_error("compress2 failed");
    out.resize(size);
    return out;
}

std::string Block(std::string_view data) {
    std::string z = Deflate(data);
    return Le32(static_cast<uint32_t>(z.size())) + z;
}

std::string PackageImage(int32_t volumeSize, std::string_view rest) {
    std::string image(144, 'B');
    image += Le32(148);
    image += Le32(static_cast<uint32_t>(volumeSize));
    image += rest;
    return image;
}

std::vector<std::string> SplitVolumes(std::string_view image, size_t volumeSize) {
    std::vector<std::string> volumes;
    for (size_t at = 0; at < image.size(); at += volumeSize)
        volumes.emplace_back(image.substr(at, volumeSize));
    return volumes;
}

std::string NoiseBytes(size_t count, uint32_t seed) {
    std::string out(count, '\0');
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
