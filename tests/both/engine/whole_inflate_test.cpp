// The whole-buffer inflater: a stream that comes out at exactly the size
// asked for is inflated; anything else is declined without a byte written
// past the output, so that zlib reads the stream instead. Under Wine this is
// libdeflate as the Windows programs carry it.
#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "engine/whole_inflate.h"
#include "tests/support/raw_package.h"

namespace engine_test {
namespace {

using Bytes = std::vector<unsigned char>;

Bytes Deflated(const std::string& data, const std::string& dictionary = "") {
    z_stream zlib{};
    EXPECT_EQ(deflateInit(&zlib, 6), Z_OK);
    if (!dictionary.empty())
        deflateSetDictionary(&zlib, reinterpret_cast<const Bytef*>(dictionary.data()),
                             static_cast<uInt>(dictionary.size()));
    Bytes out(deflateBound(&zlib, static_cast<uLong>(data.size())));
    zlib.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    zlib.avail_in = static_cast<uInt>(data.size());
    zlib.next_out = out.data();
    zlib.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&zlib, Z_FINISH), Z_STREAM_END);
    out.resize(zlib.total_out);
    deflateEnd(&zlib);
    return out;
}

// Half noise, half repeats: both literal and matched runs.
std::string Sample() {
    std::string noise = test_support::NoiseBytes(150000, 7);
    return noise + noise.substr(0, 90000) + std::string(40000, 'x');
}

TEST(WholeInflate, AStreamOfExactlyTheSizeComesOutWhole) {
#ifdef COBBLE_HAVE_LIBDEFLATE
    ASSERT_TRUE(engine::HaveWholeInflater());
#endif
    if (!engine::HaveWholeInflater()) GTEST_SKIP() << "this build inflates with zlib alone";
    std::string data = Sample();
    Bytes stream = Deflated(data);
    stream.insert(stream.end(), {1, 2, 3});  // what follows the stream is not read
    std::string out(data.size(), '\0');
    ASSERT_TRUE(engine::InflateWhole(stream.data(), stream.size(), out.data(), out.size()));
    EXPECT_EQ(out, data);
}

TEST(WholeInflate, DeclinesWhatZlibMustJudge) {
    std::string data = Sample();
    Bytes good = Deflated(data);
    Bytes flipped = good;
    flipped[flipped.size() / 2] ^= 0x40;
    Bytes badAdler = good;
    badAdler.back() ^= 1;
    Bytes cut(good.begin(), good.end() - 9);
    struct Case {
        const char* What;
        Bytes Stream;
        size_t Size;
    };
    const Case cases[] = {
        {"one byte longer than the file table says", good, data.size() - 1},
        {"one byte shorter than the file table says", good, data.size() + 1},
        {"a damaged byte", flipped, data.size()},
        {"a wrong Adler-32", badAdler, data.size()},
        {"cut short", cut, data.size()},
        {"a preset dictionary", Deflated(data, "gauge folder caption"), data.size()},
        {"no input", Bytes{}, data.size()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        std::string out(c.Size + 64, '#');
        EXPECT_FALSE(engine::InflateWhole(c.Stream.data(), c.Stream.size(), out.data(), c.Size));
        EXPECT_EQ(out.substr(c.Size), std::string(64, '#')) << "written past the output";
    }
}

}  // namespace
}  // namespace engine_test
