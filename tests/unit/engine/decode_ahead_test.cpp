// Inflating ahead on worker threads: every file's data come out whole, in
// 64 KiB chunks with their CRC-32, whatever the number of workers and the
// memory they may hold; a volume is asked for only at the turn of the file
// that needs it; damaged data are told at their file's turn.
#include <gtest/gtest.h>

#include <filesystem>

#include "base/crc32.h"
#include "base/errors.h"
#include "engine/decode_ahead.h"
#include "package/contents.h"
#include "platform/faults/faulty_host.h"
#include "tests/support/raw_package.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/sandbox/product_draft.h"
#include "tests/support/sandbox/sandbox_machine.h"

namespace engine_test {
namespace {

using engine::BlockToDecode;
using engine::DecodeAhead;
using engine::DecodeAheadLimits;

const std::string PackagePath = "C:\\Setup\\setup.exe";

// Text-like data that deflate about 3:1, `size` bytes.
std::string TextBytes(size_t size, uint32_t seed) {
    std::string noise = test_support::NoiseBytes(size / 4 + 16, seed), text;
    const char* words[] = {"volume ", "stream ", "gauge ", "folder ", "caption "};
    for (size_t i = 0; text.size() < size; ++i) {
        text += words[static_cast<unsigned char>(noise[i % noise.size()]) % 5];
        if (i % 7 == 0) text += noise.substr(i % noise.size(), 3);
    }
    text.resize(size);
    return text;
}

// Files of every kind of size: empty, tiny, one chunk and a bit, several
// pieces of noise, several pieces of text; the uninstaller last.
std::vector<std::string> FileData() {
    return {"",
            "ten bytes.",
            TextBytes(70 * 1024, 1),
            test_support::NoiseBytes(2 * 1024 * 1024 + 5, 2),
            TextBytes(5 * 1024 * 1024, 3),
            TextBytes(64 * 1024, 4),
            test_support::NoiseBytes(300 * 1024, 5),
            "MZ uninstaller"};
}

package::writer::PackageDraft DraftOf(const std::vector<std::string>& data, int32_t volumeSize) {
    package::writer::PackageDraft d = ProductDraft();
    d.VolumeSize = volumeSize;
    d.Files.clear();
    for (size_t i = 0; i < data.size(); ++i) {
        d.Files.push_back({"f" + std::to_string(i) + ".dat", data[i], "", PackageDate, {}});
        // The data in file-number order, the last file's too: the blocks lie
        // one after the other as the tests walk them.
        d.DataOrder.push_back(i);
    }
    return d;
}

// Reads all of a file's data, checking every chunk's size and CRC-32.
std::string ReadWhole(engine::FileDataSource& source) {
    if (source.BlockLength() <= 0) return "";
    std::string data;
    bool shortSeen = false;
    for (engine::DataChunk chunk = source.Next(); chunk.Size > 0; chunk = source.Next()) {
        EXPECT_FALSE(shortSeen) << "only the last chunk is short";
        EXPECT_LE(chunk.Size, static_cast<uint32_t>(engine::ExtractionChunkSize));
        shortSeen = chunk.Size < static_cast<uint32_t>(engine::ExtractionChunkSize);
        data.append(chunk.Data, chunk.Size);
        EXPECT_EQ(chunk.CrcAfter, base::UpdateCrc32(0, data.data(), data.size())) << "at " << data.size();
    }
    return data;
}

class Ahead : public ::testing::Test {
protected:
    SandboxMachine machine;
    test_support::ScriptedPrompt prompt;
    std::vector<std::string> data = FileData();

    void Write(int32_t volumeSize) { machine.WritePackage(DraftOf(data, volumeSize), PackagePath); }

    // The package opened and read up to its file data, with one block per file.
    struct Opened {
        std::unique_ptr<package::Package> Package;
        package::PackageContents Contents;
        std::vector<BlockToDecode> Blocks;
    };
    Opened Open(platform::FileSystem& files) {
        Opened opened;
        opened.Package = std::make_unique<package::Package>(files, prompt, PackagePath);
        opened.Contents = package::ReadPackageContents(*opened.Package);
        const package::FileTable& table = opened.Contents.Files;
        for (size_t n = 0; n < table.FileDataPos.size(); ++n)
            opened.Blocks.push_back({table.FileDataPos[n], table.FileSizes[n]});
        return opened;
    }
    Opened Open() { return Open(machine.Files()); }

    int32_t VolumeAt(const Opened& opened, int64_t position) {
        return static_cast<int32_t>(position / opened.Contents.VolumeSize + 1);
    }
    // The first file whose data run into `volume` or begin there.
    size_t FirstFileInto(const Opened& opened, int32_t volume) {
        for (size_t n = 0; n + 1 < opened.Blocks.size(); ++n)
            if (VolumeAt(opened, opened.Blocks[n + 1].Position - 1) >= volume) return n;
        return opened.Blocks.size() - 1;
    }
};

struct Setting {
    const char* Name;
    int32_t VolumeSize;
    unsigned Workers;
    size_t Budget;
};

class EveryFileWhole : public Ahead, public ::testing::WithParamInterface<Setting> {};

// Some files are skipped, one is given up half-way; the rest come out whole.
TEST_P(EveryFileWhole, InTheirOrderWhicheverAreTakenOrLeft) {
    const Setting& setting = GetParam();
    Write(setting.VolumeSize);
    Opened opened = Open();
    DecodeAheadLimits limits;
    limits.Workers = setting.Workers;
    limits.Budget = setting.Budget;
    DecodeAhead ahead(*opened.Package, opened.Blocks, limits);
    for (size_t n = 0; n < data.size(); ++n) {
        SCOPED_TRACE("file " + std::to_string(n));
        if (n == 2 || n == 5) continue;  // skipped at their turn: never taken
        auto source = ahead.Take(n);
        if (n == 3) {
            ASSERT_GT(source->BlockLength(), 0);
            EXPECT_EQ(source->Next().Size, static_cast<uint32_t>(engine::ExtractionChunkSize));
            continue;  // failed half-way: the rest is dropped
        }
        EXPECT_TRUE(ReadWhole(*source) == data[n]);
    }
    EXPECT_TRUE(prompt.Asked.empty());
}

INSTANTIATE_TEST_SUITE_P(Settings, EveryFileWhole,
                         ::testing::Values(Setting{"OneFileOneWorker", 0, 1, 24u << 20},
                                           Setting{"OneFileFourWorkersLittleRoom", 0, 4, 256 * 1024},
                                           Setting{"VolumesOfAQuarterMiB", 256 * 1024, 3, 4u << 20},
                                           Setting{"VolumesNoRoomAhead", 100 * 1000, 2, 0}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Files ahead are read only from the volumes that are there: the missing one
// is asked for when the file that begins in it has its turn, and not before.
TEST_F(Ahead, AMissingVolumeIsAskedForAtTheTurnOfTheFileThatNeedsIt) {
    Write(512 * 1024);
    Opened opened = Open();
    int32_t first = VolumeAt(opened, opened.Blocks[6].Position);
    size_t needer = FirstFileInto(opened, first);
    ASSERT_GT(needer, 2u);
    std::vector<std::string> aside;
    for (int32_t v = first; std::filesystem::exists(machine.HostPath(package::VolumeFileName(PackagePath, v))); ++v) {
        std::string volume = package::VolumeFileName(PackagePath, v);
        aside.push_back(*machine.Read(volume));
        std::filesystem::remove(machine.HostPath(volume));
    }
    ASSERT_FALSE(aside.empty());
    prompt.OnAsk = [&](int32_t number, const std::string& path) {
        machine.Write(path, aside.at(static_cast<size_t>(number - first)));
    };

    DecodeAheadLimits limits;
    limits.Workers = 2;
    DecodeAhead ahead(*opened.Package, opened.Blocks, limits);
    for (size_t n = 0; n < needer; ++n) {
        auto source = ahead.Take(n);
        EXPECT_TRUE(ReadWhole(*source) == data[n]) << "file " << n;
    }
    EXPECT_TRUE(prompt.Asked.empty()) << "asked for volume " << prompt.Asked.front() << " before file " << needer;
    for (size_t n = needer; n < data.size(); ++n) {
        auto source = ahead.Take(n);
        EXPECT_TRUE(ReadWhole(*source) == data[n]) << "file " << n;
    }
    std::vector<int32_t> expected;
    for (size_t v = 0; v < aside.size(); ++v) expected.push_back(first + static_cast<int32_t>(v));
    EXPECT_EQ(prompt.Asked, expected);
}

// A changed byte in one file's stream: that file does not come out as it
// was packed (it fails, or its data differ, which the extractor's size and
// CRC-32 check refuses), and only at its turn; the files around it are whole.
TEST_F(Ahead, DamagedDataSpoilOnlyTheirOwnFile) {
    Write(0);
    const size_t damaged = 4;
    {
        Opened opened = Open();
        std::string image = *machine.Read(PackagePath);
        image[static_cast<size_t>(opened.Blocks[damaged].Position) + 4 + 300 * 1024] ^= 0x5A;
        machine.Write(PackagePath, image);
    }
    Opened opened = Open();
    DecodeAheadLimits limits;
    limits.Workers = 3;
    DecodeAhead ahead(*opened.Package, opened.Blocks, limits);
    for (size_t n = 0; n < data.size(); ++n) {
        auto source = ahead.Take(n);
        if (n != damaged) {
            EXPECT_TRUE(ReadWhole(*source) == data[n]) << "file " << n;
            continue;
        }
        ASSERT_GT(source->BlockLength(), 0);
        std::string read;
        bool failed = false;
        try {
            for (engine::DataChunk chunk = source->Next(); chunk.Size > 0; chunk = source->Next())
                read.append(chunk.Data, chunk.Size);
        } catch (const base::EDecompressionError&) {
            failed = true;
        }
        EXPECT_TRUE(failed || read != data[n]);
        if (failed) {
            EXPECT_EQ(read.size() % engine::ExtractionChunkSize, 0u) << "a failure ends after whole chunks";
        }
        EXPECT_TRUE(read.substr(0, 65536) == data[n].substr(0, 65536)) << "what comes before the damage is the file's";
    }
}

// A volume that cannot be opened while files ahead are read: the file that
// runs into it is damaged at its turn, one that begins in it raises at its
// turn what positioning the package raises, as they would have in turn.
TEST_F(Ahead, AVolumeThatCannotBeOpenedFailsItsFilesAtTheirTurn) {
    Write(512 * 1024);
    platform::faults::FaultyHost faulty(machine.Host());
    Opened opened = Open(faulty.host().Files);
    int32_t broken = VolumeAt(opened, opened.Blocks[6].Position);
    size_t needer = FirstFileInto(opened, broken);
    std::string volume = package::VolumeFileName(PackagePath, broken);
    faulty.Plan().FailPath(volume);
    DecodeAhead ahead(*opened.Package, opened.Blocks);
    for (size_t n = 0; n < needer; ++n) {
        auto source = ahead.Take(n);
        EXPECT_TRUE(ReadWhole(*source) == data[n]) << "file " << n;
    }
    if (VolumeAt(opened, opened.Blocks[needer].Position) < broken) {
        auto source = ahead.Take(needer);
        EXPECT_THROW(ReadWhole(*source), base::EDecompressionError);
    }
    try {
        (void)ahead.Take(6);
        ADD_FAILURE() << "the seek's failure is raised";
    } catch (const base::EInOutError& e) {
        EXPECT_NE(std::string(e.what()).find(volume), std::string::npos) << e.what();
    }
    EXPECT_TRUE(prompt.Asked.empty());
}

}  // namespace
}  // namespace engine_test
