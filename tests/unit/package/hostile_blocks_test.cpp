// zlib streams made to trouble the two inflaters: every answer of zlib that
// is not progress ends as the decompression error, never a loop, and a block
// that inflates past the cap fails without taking the memory first.
#include <gtest/gtest.h>

#include "base/errors.h"
#include "package/compressed.h"
#include "package/streams.h"
#include "tests/support/memory_files.h"
#include "tests/support/raw_package.h"
#include "tests/support/scripted_prompt.h"

namespace {

using namespace test_support;

struct Hostile {
    const char* Name;
    std::string Stream;
};

std::string WithLastByteFlipped(std::string z) {
    z.back() ^= 1;
    return z;
}

std::vector<Hostile> HostileStreams() {
    std::string dictionary = DeflateWithDictionary("a text that repeats its dictionary", "a text that repeats");
    return {
        {"preset dictionary", dictionary},
        {"preset dictionary, 20 bytes", dictionary.substr(0, 20)},
        {"header check fails", std::string("\x78\x9D", 2) + Deflate("text").substr(2)},
        {"unknown method", std::string("\x79\x18", 2) + Deflate("text").substr(2)},
        {"reserved block type", std::string("\x78\x9C\x07\x00\x00\x00\x00", 7)},
        {"Adler-32 fails", WithLastByteFlipped(Deflate("text"))},
        {"no stream at all", "not zlib"},
    };
}

TEST(HostileBlocks, ThePresetDictionaryStreamIsTheOneThatHungTheInflater) {
    std::string z = DeflateWithDictionary("a text that repeats its dictionary", "a text that repeats");
    EXPECT_EQ(static_cast<unsigned char>(z[0]), 0x78);
    EXPECT_EQ(static_cast<unsigned char>(z[1]), 0xBB);
}

TEST(HostileBlocks, TheWholeBlockInflaterRaisesTheDecompressionError) {
    for (const Hostile& h : HostileStreams()) {
        SCOPED_TRACE(h.Name);
        try {
            package::InflateBuffer(h.Stream.data(), h.Stream.size());
            ADD_FAILURE() << "inflated";
        } catch (const base::EDecompressionError& e) {
            EXPECT_STREQ(e.what(), "error");
        }
    }
}

// Streams `block` (a length and its bytes) at offset 152 of a one-file
// package; counts the reads so that a loop shows as a failure, not a hang.
class StreamedBlock {
public:
    explicit StreamedBlock(const std::string& block) {
        files_.Put("C:\\setup.exe", PackageImage(0, block));
        package_.OpenPackage();
        package_.SeekPackage(152);
        counted_.Remaining = static_cast<int32_t>(package_.ReadU32());
    }
    // The number of reads until the inflater delivered nothing or raised.
    int Drain(package::TDecompressionStream& inflater) {
        std::string buffer(4096, '\0');
        for (int reads = 1; reads < 1000; ++reads)
            if (inflater.Read(buffer.data(), 4096) == 0) return reads;
        return -1;
    }
    package::TSetupDataFileStream& Counted() { return counted_; }

private:
    MemoryFileSystem files_;
    ScriptedPrompt prompt_;
    package::Package package_{files_, prompt_, "C:\\setup.exe"};
    package::TSetupDataFileStream counted_{package_};
};

TEST(HostileBlocks, TheStreamingInflaterRaisesTheDecompressionError) {
    for (const Hostile& h : HostileStreams()) {
        SCOPED_TRACE(h.Name);
        StreamedBlock block(Le32(static_cast<uint32_t>(h.Stream.size())) + h.Stream + "behind the block");
        package::TDecompressionStream inflater(block.Counted());
        try {
            int reads = block.Drain(inflater);
            ADD_FAILURE() << (reads < 0 ? "still reading after 1000 reads" : "streamed to its end");
        } catch (const base::EDecompressionError& e) {
            EXPECT_STREQ(e.what(), "error");
        }
        EXPECT_FALSE(inflater.Finished());
    }
}

// A stretch that ends before its stream: the inflater stops, unfinished; the
// extractor names that damage.
TEST(HostileBlocks, AStretchThatEndsBeforeTheStreamStopsUnfinished) {
    std::string z = Deflate(NoiseBytes(10000));
    StreamedBlock block(Le32(static_cast<uint32_t>(z.size() / 2)) + z);
    package::TDecompressionStream inflater(block.Counted());
    EXPECT_GT(block.Drain(inflater), 0);
    EXPECT_FALSE(inflater.Finished());
}

// The output is only counted on the way: a block of 20 bytes or one of
// zeros past the cap fails before anything of that size is allocated.
TEST(HostileBlocks, ABlockThatInflatesPastTheCapIsDamaged) {
    std::string bomb = DeflateZeros(package::MaxInflatedBlock + 1);
    ASSERT_LT(bomb.size(), 1u << 20);
    MemoryFileSystem files;
    files.Put("C:\\setup.exe", PackageImage(0, Le32(static_cast<uint32_t>(bomb.size())) + bomb));
    ScriptedPrompt prompt;
    package::Package p(files, prompt, "C:\\setup.exe");
    p.OpenPackage();
    EXPECT_THROW(package::ReadCompressedBlock(p), base::EDecompressionError);
}

// Blocks larger than one piece of output take two passes, and blocks larger
// than one piece of input are read in pieces: the result is exact either way,
// bytes behind the stream are skipped, and the next block follows.
TEST(HostileBlocks, LargeBlocksInflateExactlyAndLeaveThePackageBehindThem) {
    const struct {
        const char* Name;
        std::string Data;
        size_t Trailing;
    } cases[] = {
        {"one piece", std::string(65536, 'x'), 0},
        {"one piece and a byte", std::string(65537, 'x'), 0},
        {"many pieces in, many out", NoiseBytes(300000, 4), 0},
        {"many pieces in, bytes behind the stream", NoiseBytes(200000, 5), 70000},
        {"few bytes in, many pieces out", std::string(3 << 20, 'y'), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        std::string z = Deflate(c.Data);
        std::string rest =
            Le32(static_cast<uint32_t>(z.size() + c.Trailing)) + z + std::string(c.Trailing, 'q') + Block("next block");
        MemoryFileSystem files;
        files.Put("C:\\setup.exe", PackageImage(0, rest));
        ScriptedPrompt prompt;
        package::Package p(files, prompt, "C:\\setup.exe");
        p.OpenPackage();
        EXPECT_EQ(package::ReadCompressedBlock(p), c.Data);
        EXPECT_EQ(package::ReadCompressedBlock(p), "next block");
    }
}

// The second pass starts the block over inside its volume: a block that ends
// exactly where its volume ends needs no other volume, and the next block
// comes from the next volume.
TEST(HostileBlocks, ALargeBlockAtTheEndOfItsVolumeIsReadWithoutAnotherVolume) {
    std::string data = NoiseBytes(150000, 6);
    std::string z = Deflate(data);
    std::string image = PackageImage(0, Le32(static_cast<uint32_t>(z.size())) + z);
    auto volumeSize = static_cast<int32_t>(image.size());
    image = PackageImage(volumeSize, Le32(static_cast<uint32_t>(z.size())) + z + Block("next block"));
    std::vector<std::string> volumes = SplitVolumes(image, static_cast<size_t>(volumeSize));
    ASSERT_EQ(volumes.size(), 2u);
    MemoryFileSystem files;
    files.Put("C:\\setup.exe", volumes[0]);
    ScriptedPrompt prompt;
    prompt.GiveUpAfter = 0;
    package::Package p(files, prompt, "C:\\setup.exe");
    p.OpenPackage();
    EXPECT_EQ(package::ReadCompressedBlock(p), data);
    EXPECT_TRUE(prompt.Asked.empty());
    files.Put("C:\\setup.002", volumes[1]);
    p.SeekPackage(volumeSize);
    EXPECT_EQ(package::ReadCompressedBlock(p), "next block");
}

}  // namespace
