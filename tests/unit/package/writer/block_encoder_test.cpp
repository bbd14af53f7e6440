// The writer's encoder: every file one plain zlib stream that zlib's own
// inflater reads back whole, Adler-32 included; the same bytes whatever the
// number of threads; a file of one segment exactly as one deflate call
// writes it.
#include <gtest/gtest.h>

#include <zlib.h>

#include "base/crc32.h"
#include "base/errors.h"
#include "package/writer/block_encoder.h"
#include "tests/support/raw_package.h"

namespace {

using package::writer::BlockEncoder;
using package::writer::DraftFile;

// Six sample files go through the block encoder at several thread counts, and the streams that
// come out are inflated and compared. Encode drives one encoder over the whole list, calling Next
// once per file in list order, and checks the reported size, CRC and compressed length against
// what it collected. The tests then compare streams between thread counts and with DeflateZlib,
// and follow an unreadable file to the Next call that reaches it.
constexpr size_t MiB = 1 << 20;

std::vector<DraftFile> Files() {
    // Appending the current length keeps the repeats from being identical: the phrase has 32
    // characters, so the numbers run 0, 33, 67 and on.
    std::string text;
    while (text.size() < 3 * MiB + 500 * 1024) text += "segment dictionary window flush " + std::to_string(text.size());
    // The sizes cover the empty file, exactly one MiB, one byte more, and text of about 3.5 MiB.
    // Later tests pick files by their index here, so the order matters.
    std::vector<std::string> data = {"",
                                     "ten bytes.",
                                     std::string(MiB, 'a'),
                                     test_support::NoiseBytes(MiB + 1, 3),
                                     text,
                                     test_support::NoiseBytes(100, 4)};
    std::vector<DraftFile> files;
    for (size_t i = 0; i < data.size(); ++i) files.push_back({"f" + std::to_string(i), data[i], "", 0, {}});
    return files;
}

// Inflates a whole zlib stream with zlib, checking its Adler-32.
std::string Inflate(const std::string& stream) {
    // Zeroing the struct matters: inflateInit reads the allocator fields and the input fields, and
    // null allocators select zlib's own.
    z_stream z{};
    EXPECT_EQ(inflateInit(&z), Z_OK);
    std::string out;
    char buffer[65536];
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stream.data()));
    z.avail_in = static_cast<uInt>(stream.size());
    int result = Z_OK;
    // The loop also ends on a cut stream: once inflate can make no progress it returns
    // Z_BUF_ERROR, and the check below fails instead of looping for ever.
    while (result == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(buffer);
        z.avail_out = sizeof buffer;
        result = inflate(&z, Z_NO_FLUSH);
        // What inflate left free is taken off, so a last round that fills 100 bytes appends only
        // those 100.
        out.append(buffer, sizeof buffer - z.avail_out);
    }
    EXPECT_EQ(result, Z_STREAM_END);
    EXPECT_EQ(z.avail_in, 0u) << "the stream ends where its bytes do";
    inflateEnd(&z);
    return out;
}

std::vector<std::string> Encode(const std::vector<DraftFile>& files, unsigned threads) {
    // The encoder gets the whole list at once, while Next takes no file argument, so the loop must
    // follow the same order.
    BlockEncoder encoder(files, threads);
    std::vector<std::string> streams;
    for (const DraftFile& file : files) {
        std::string stream;
        size_t consumed = 0;
        package::writer::EncodedFacts facts =
            encoder.Next([&](std::string_view bytes) { stream += bytes; }, [&](size_t n) { consumed += n; });
        EXPECT_EQ(facts.Size, static_cast<int64_t>(file.Data.size())) << file.Name;
        // The second callback reports input in portions; their sum has to reach the file's size,
        // which is zero for the empty file.
        EXPECT_EQ(consumed, file.Data.size()) << file.Name;
        EXPECT_EQ(facts.Crc, base::UpdateCrc32(0, file.Data.data(), file.Data.size())) << file.Name;
        EXPECT_EQ(facts.Compressed, static_cast<int64_t>(stream.size())) << file.Name;
        // Comparing inside EXPECT_TRUE keeps a mismatch from printing megabytes of data.
        EXPECT_TRUE(Inflate(stream) == file.Data) << file.Name;
        streams.push_back(std::move(stream));
    }
    return streams;
}

TEST(BlockEncoder, EveryFileIsOnePlainZlibStreamTheSameWhateverTheThreads) {
    std::vector<DraftFile> files = Files();
    std::vector<std::string> one = Encode(files, 1);
    // The run with one thread is the reference for the runs with two and seven.
    for (unsigned threads : {2u, 7u}) EXPECT_TRUE(Encode(files, threads) == one) << threads << " threads";
}

TEST(BlockEncoder, AFileOfOneSegmentIsDeflatedAsOneCallWouldAndALargerOneComesOutSmaller) {
    std::vector<DraftFile> files = Files();
    std::vector<std::string> streams = Encode(files, 3);
    // Files 3 and 4 are left out because they are longer than one segment, so their bytes may
    // differ from a single deflate call.
    for (size_t i : {0u, 1u, 2u, 5u})
        EXPECT_TRUE(streams[i] == package::writer::DeflateZlib(files[i].Data)) << files[i].Name;
    // Segments and their boundaries cost less than the harder level gains.
    EXPECT_LE(streams[4].size(), package::writer::DeflateZlib(files[4].Data).size());
}

TEST(BlockEncoder, AFileThatCannotBeReadIsNamedWhenItsTurnComes) {
    std::vector<DraftFile> files = {{"there", "data", "", 0, {}}, {"gone", "", "/nonexistent/cobble/gone.bin", 0, {}}};
    BlockEncoder encoder(files, 2);
    std::string first;
    // The constructor and this first call must both succeed although the second file does not
    // exist; the error belongs to the second call.
    EXPECT_NO_THROW((void)encoder.Next([&](std::string_view bytes) { first += bytes; }));
    EXPECT_EQ(Inflate(first), "data");
    try {
        (void)encoder.Next([](std::string_view) {});
        ADD_FAILURE() << "a missing file is an error";
    } catch (const base::Exception& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent/cobble/gone.bin"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("gone"), std::string::npos) << e.what();
    }
}

}  // namespace
