/*
 * Builds package images, writes them as files on a fresh host and checks how compressed blocks
 * come back out. A block is a 32-bit length followed by that many bytes of zlib data. It is read
 * whole with ReadCompressedBlock, or in pieces by an inflater on top of a counted stream on top of
 * the package, where Remaining keeps the inflater from running into whatever follows the block.
 * OpenPackage has to come before either way of reading, and the streaming path then seeks to its
 * block first. Damaged zlib data is tried on a plain memory buffer, with no package involved.
 */
#include <gtest/gtest.h>

#include "base/crc32.h"
#include "base/errors.h"
#include "package/compressed.h"
#include "package/streams.h"
#include "tests/support/raw_package.h"
#include "tests/support/scripted_prompt.h"

namespace {

using namespace test_support;

class Streams : public ::testing::Test {
protected:
    std::unique_ptr<FreshHost> fresh = FreshHost::Create();
    ScriptedPrompt prompt;

    // Streams the data block at `position` the way the extractor does.
    std::string StreamBlock(package::Package& p, int32_t position, size_t chunk = 65536) {
        p.SeekPackage(position);
        package::TSetupDataFileStream counted(p);
        // ReadU32 takes the length from the package itself, which leaves the position at the first
        // compressed byte. Remaining must be set before the inflater reads, because a counted
        // stream with nothing remaining delivers no bytes.
        counted.Remaining = static_cast<int32_t>(p.ReadU32());
        package::TDecompressionStream inflater(counted);
        std::string out, buffer(chunk, '\0');
        while (int32_t got = inflater.Read(buffer.data(), static_cast<int32_t>(chunk))) out.append(buffer, 0, got);
        // A read of 0 ends the loop both at the end of the zlib stream and when input runs out, so
        // Finished tells the two apart. Remaining at 0 shows that the inflater also consumed the
        // whole counted stretch, checksum included.
        EXPECT_TRUE(inflater.Finished());
        EXPECT_EQ(counted.Remaining, 0);
        return out;
    }
};

TEST_F(Streams, CompressedBlocksInflateWholeAndEmptyOnesConsumeOnlyTheirLength) {
    std::string big(1 << 20, 'a');  // inflates to ~1000 times its stored size
    // Zero and negative lengths both stand for an empty block of just four bytes. If either
    // consumed more or less, the next block's length would be read from the wrong place, and the
    // closing "end" would not line up.
    std::string rest = Block("hello") + Le32(0) + Le32(static_cast<uint32_t>(-7)) + Block(big) + "end";
    std::string path = WriteVolumes(*fresh, {PackageImage(0, rest)});
    package::Package p(fresh->host().Files, prompt, path);
    p.OpenPackage();
    EXPECT_EQ(package::ReadCompressedBlock(p), "hello");
    EXPECT_EQ(package::ReadCompressedBlock(p), "");
    EXPECT_EQ(package::ReadCompressedBlock(p), "");
    EXPECT_EQ(package::ReadCompressedBlock(p), big);
    char end[3];
    p.ReadPackage(end, 3);
    EXPECT_EQ(std::string(end, 3), "end");
}

TEST_F(Streams, DamagedBlocksRaiseTheDecompressionError) {
    std::string z = Deflate("some text that is long enough to damage in the middle");
    std::string flipped = z;
    // Changes the compressed data itself, halfway through the stream.
    flipped[z.size() / 2] ^= 0x55;
    std::string badCheck = z;
    // The last byte belongs to the checksum that closes a zlib stream, so here the text inflates
    // correctly and only the final comparison can fail.
    badCheck.back() ^= 1;
    // Drops the four checksum bytes and the last two of the compressed data, so the input ends
    // before the stream does.
    std::string cut = z.substr(0, z.size() - 6);
    for (const std::string& data : {flipped, badCheck, cut, std::string("not zlib")}) {
        try {
            package::InflateBuffer(data.data(), data.size());
            FAIL() << "damaged data inflated";
        } catch (const base::EDecompressionError& e) {
            EXPECT_STREQ(e.what(), "error");
        }
    }
}

TEST_F(Streams, ABlockLongerThanItsVolumeFailsBeforeAllocating) {
    // The length claims 2,147,483,632 bytes where four follow. It is positive as a signed number,
    // so it does not count as empty, and a failed allocation would raise another exception type
    // than the one expected.
    std::string rest = Le32(0x7FFFFFF0) + "tiny";
    std::string path = WriteVolumes(*fresh, {PackageImage(0, rest)});
    package::Package p(fresh->host().Files, prompt, path);
    p.OpenPackage();
    EXPECT_THROW(package::ReadCompressedBlock(p), base::EInOutError);
}

TEST_F(Streams, FileDataRunAcrossVolumesAskingForMissingOnes) {
    // The block starts 10 bytes before the end of volume 2 and ends in volume 4.
    const int32_t volumeSize = 1000;
    std::string data = NoiseBytes(1700);
    std::string block = Block(data);
    std::string image = PackageImage(volumeSize, "");
    // Pads the image to 1990 bytes, so the block's length and first six data bytes lie in volume
    // 2, all of volume 3 belongs to the block, and the rest falls in volume 4.
    image.resize(2 * volumeSize - 10, 'x');
    int32_t position = static_cast<int32_t>(image.size());
    image += block;
    // The end of the block depends on how well the noise compresses, so these bounds confirm that
    // it really falls in volume 4 before the test relies on it.
    ASSERT_GT(image.size(), 3u * volumeSize);
    ASSERT_LT(image.size(), 4u * volumeSize);
    auto volumes = SplitVolumes(image, volumeSize);
    std::string path = WriteVolumes(*fresh, volumes);
    for (int n : {3, 4}) fresh->RemoveFile(package::VolumeFileName(path, n));
    // Volume numbers start at 1 and the vector at 0, hence the subtraction. Supplying the file on
    // the first request means each missing volume should be asked for once, in order.
    prompt.OnAsk = [&](int32_t number, const std::string& name) { fresh->WriteFile(name, volumes[number - 1]); };

    package::Package p(fresh->host().Files, prompt, path);
    p.OpenPackage();
    EXPECT_EQ(StreamBlock(p, position, 100), data);
    EXPECT_EQ(prompt.Asked, (std::vector<int32_t>{3, 4}));
}

// A publisher's signature lengthens the first file of a split package (and
// could lengthen any): a volume is read up to VolumeSize bytes, never past.
TEST_F(Streams, BytesBeyondAVolumesSizeAreNotPackageData) {
    const int32_t volumeSize = 1000;
    std::string data = NoiseBytes(1700);
    std::string image = PackageImage(volumeSize, "");
    // The block starts at 990, so it crosses from volume 1 to 2 at 1000 and from 2 to 3 at 2000,
    // the two places where surplus bytes could slip in.
    image.resize(volumeSize - 10, 'x');
    int32_t position = static_cast<int32_t>(image.size());
    image += Block(data);
    struct Row {
        const char* Lengthened;
        std::vector<size_t> Volumes;
    };
    for (const Row& row : {Row{"the first volume", {0}}, Row{"every full volume", {0, 1}}}) {
        SCOPED_TRACE(row.Lengthened);
        auto volumes = SplitVolumes(image, volumeSize);
        ASSERT_EQ(volumes.size(), 3u);
        // Volume 1 becomes 1300 bytes long while VolumeSize stays 1000. A reader that went on to
        // the end of the file would feed these bytes to the inflater in the middle of the block.
        for (size_t v : row.Volumes) volumes[v] += std::string(300, '\xA5');
        std::string path = WriteVolumes(*fresh, volumes);
        package::Package p(fresh->host().Files, prompt, path);
        p.OpenPackage();
        EXPECT_EQ(StreamBlock(p, position, 100), data);
        // The second pass seeks back from the last volume to the first, and uses a buffer larger
        // than the whole block.
        EXPECT_EQ(StreamBlock(p, position), data);
    }
}

TEST_F(Streams, CountedStreamAllowsOnlyThePositionQuery) {
    std::string path = WriteVolumes(*fresh, {PackageImage(0, "abcdef")});
    package::Package p(fresh->host().Files, prompt, path);
    p.OpenPackage();
    package::TSetupDataFileStream counted(p);
    char buffer[8];
    // Remaining has not been set yet, so nothing is read although the package has data.
    EXPECT_EQ(counted.Read(buffer, 8), 0);
    EXPECT_EQ(counted.Position, 0);
    counted.Remaining = 4;
    EXPECT_EQ(counted.Read(buffer, 8), 4);
    // A zero offset from the current position just reports Position, which is 4 because the read
    // of 8 was cut to Remaining.
    EXPECT_EQ(counted.Seek(0, package::SeekOrigin::Current), 4);
    EXPECT_EQ(counted.Remaining, 0);
    try {
        counted.Seek(0, package::SeekOrigin::Beginning);
        FAIL() << "seek from the beginning was allowed";
    } catch (const base::EStreamError& e) {
        EXPECT_STREQ(e.what(), "Invalid stream operation");
    }
    EXPECT_THROW(counted.Write(buffer, 1), base::EStreamError);
}

TEST_F(Streams, AStreamThatEndsEarlyOrLateNeverLoops) {
    std::string data = NoiseBytes(5000);
    std::string z = Deflate(data);
    // A zlib stream followed by bytes that belong to no stream...
    std::string longer = Le32(static_cast<uint32_t>(z.size() + 100)) + z + std::string(100, 'z');
    // ...and one whose counted stretch ends before the stream does.
    std::string shorter = Le32(static_cast<uint32_t>(z.size() - 100)) + z;
    std::string image = PackageImage(0, longer + shorter);
    std::string path = WriteVolumes(*fresh, {image});
    package::Package p(fresh->host().Files, prompt, path);
    p.OpenPackage();

    // Works like StreamBlock but reports whether the stream finished instead of expecting it,
    // since one of the two blocks is meant to stop short.
    auto drain = [&](int32_t at, bool& finished) {
        p.SeekPackage(at);
        package::TSetupDataFileStream counted(p);
        counted.Remaining = static_cast<int32_t>(p.ReadU32());
        package::TDecompressionStream inflater(counted);
        std::string out, buffer(4096, '\0');
        while (int32_t got = inflater.Read(buffer.data(), 4096)) out.append(buffer, 0, got);
        finished = inflater.Finished();
        return out;
    };
    bool finished = false;
    // The package header takes 152 bytes, so the first block starts there.
    EXPECT_EQ(drain(152, finished), data);
    EXPECT_TRUE(finished);
    // The 100 bytes left out of the count still follow in the file, so an inflater that ignored
    // Remaining would finish. Stopping at the count yields a correct but incomplete beginning of
    // the data.
    std::string partial = drain(static_cast<int32_t>(152 + longer.size()), finished);
    EXPECT_FALSE(finished);
    EXPECT_LT(partial.size(), data.size());
    EXPECT_EQ(partial, data.substr(0, partial.size()));
}

}  // namespace
