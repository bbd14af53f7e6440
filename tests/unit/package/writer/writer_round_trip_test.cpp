// Packages written by the writer read back, section by section and file by
// file, through the runtime's own readers and streams.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "base/crc32.h"
#include "base/errors.h"
#include "package/volume_seal.h"
#include "package/contents.h"
#include "package/streams.h"
#include "package/writer/writer.h"
#include "tests/support/fresh_host.h"
#include "tests/support/raw_package.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/temp_folder.h"
#include "tests/support/full_draft.h"

namespace {

using namespace package;
using package::writer::PackageDraft;
using package::writer::WritePackage;

// Streams a file's data block as the extractor does.
std::string StreamFile(Package& p, int32_t position) {
    // The position is that of the block's 4-byte length, with the compressed data right behind it,
    // so the length must be read before the stream starts.
    p.SeekPackage(position);
    TSetupDataFileStream counted(p);
    // Remaining limits the stream to this block, so the inflater cannot run on into the next one.
    counted.Remaining = static_cast<int32_t>(p.ReadU32());
    TDecompressionStream inflater(counted);
    std::string out(65536, '\0'), data;
    while (int32_t got = inflater.Read(out.data(), 65536)) data.append(out, 0, static_cast<size_t>(got));
    // Two separate checks: the zlib stream must have reached its end, and it must have used up the
    // block, so neither a cut stream nor stray bytes behind it pass.
    EXPECT_TRUE(inflater.Finished());
    EXPECT_EQ(counted.Remaining, 0);
    return data;
}

// A package read back from the sandbox; a volume prompt fails the test.
struct ReadBack {
    // The package is built on the host's files and on the prompt. Both are declared before it and
    // so outlive it.
    std::unique_ptr<test_support::FreshHost> fresh = test_support::FreshHost::Create();
    test_support::ScriptedPrompt prompt;
    std::unique_ptr<Package> package;
    PackageContents contents;

    explicit ReadBack(const std::vector<std::string>& volumes) {
        // Set before the package is built and read, so it already holds for the first volume that
        // could be asked for.
        prompt.GiveUpAfter = 0;
        package = std::make_unique<Package>(fresh->host().Files, prompt, test_support::WriteVolumes(*fresh, volumes));
        // The package stays open after its contents are read, because StreamFile later seeks in it
        // for the data blocks.
        contents = ReadPackageContents(*package);
    }
};

// A size of zero or less means one unsplit file. Otherwise every volume but the last is exactly
// full and the last holds at least one byte: 9000 bytes in volumes of 4096 give 4096, 4096 and
// 808.
void ExpectVolumeSizes(const std::vector<std::string>& volumes, int32_t volumeSize) {
    if (volumeSize <= 0) {
        EXPECT_EQ(volumes.size(), 1u);
        return;
    }
    for (size_t i = 0; i + 1 < volumes.size(); ++i) EXPECT_EQ(volumes[i].size(), static_cast<size_t>(volumeSize));
    EXPECT_LE(volumes.back().size(), static_cast<size_t>(volumeSize));
    EXPECT_FALSE(volumes.back().empty());
}

void ExpectSameTree(const TComponentFolder& read, const TComponentFolder& written, const std::string& path) {
    SCOPED_TRACE("folder " + path);
    EXPECT_EQ(read.RawName, written.RawName);
    EXPECT_EQ(read.Entries, written.Entries);
    // Stops this folder's comparison before the loop could index past the shorter list. It returns
    // from this call only, so the folders beside it are still compared.
    ASSERT_EQ(read.Children.size(), written.Children.size());
    for (size_t i = 0; i < read.Children.size(); ++i) {
        // The reader keys a child by its raw name, so the key is compared with the written
        // folder's RawName and not with the key used in the draft.
        EXPECT_EQ(read.Children[i].first, written.Children[i].second->RawName);
        ExpectSameTree(*read.Children[i].second, *written.Children[i].second, path + "\\" + read.Children[i].first);
    }
}

void ExpectSameHeader(const PackageContents& c, const PackageDraft& d) {
    // A split package carries the seal of its later volumes before its data.
    EXPECT_EQ(c.DataOffset, d.Bootstrap.size() + (d.VolumeSize > 0 ? package::VolumeSealSize : 0));
    EXPECT_EQ(c.VolumeSize, d.VolumeSize);
    EXPECT_EQ(c.Header.Texts, d.Texts);
    // Encoding both sides and comparing the bytes checks all that the encoder writes, with no list
    // of fields to keep up here.
    EXPECT_EQ(EncodeHeaderFields(c.Fields, true), EncodeHeaderFields(d.Fields, true));
    EXPECT_EQ(c.Header.GradientWindow, d.GradientWindow);
    EXPECT_EQ(c.Header.BackgroundWindow, d.BackgroundWindow);
    // Must be an assertion that returns, since the next line dereferences the optional.
    ASSERT_TRUE(c.Header.Background.has_value());
    EXPECT_EQ(EncodeBackground(*c.Header.Background), EncodeBackground(d.Background));
    // Each start-up file becomes one string of role, name and data, so a single comparison covers
    // their order as well and a failure shows the whole list.
    std::vector<std::string> startup;
    for (const StartupFile& f : c.StartupFiles) startup.push_back(f.Role + ":" + f.Name + "=" + f.Data);
    // The license file has a name but no data, and must still be listed in its place.
    EXPECT_EQ(startup, (std::vector<std::string>{"icon:prod.ico=" + d.IconData, "readme:readme.txt=" + d.ReadmeData,
                                                 "license:license.txt=", "supportdll:support.dll=" + d.SupportDllData,
                                                 "background:back.bmp=" + d.BackgroundImageData}));
}

void ExpectSameComponents(const PackageContents& c, const PackageDraft& d) {
    ASSERT_EQ(c.Components.size(), d.Components.size());
    for (size_t i = 0; i < c.Components.size(); ++i) {
        EXPECT_EQ(EncodeComponent(c.Components[i]), EncodeComponent(d.Components[i]));
        // The trees are walked folder by folder, so a difference is reported with the component's
        // name and the folder's path.
        ExpectSameTree(*c.Components[i].Folders, *d.Components[i].Folders, c.Components[i].Name);
    }
}

// File numbers run through the five start-up files first and then the draft's files, so file
// number 7 is d.Files[2]. The table is checked for each number, and the data blocks are read from
// the package that is still open.
void ExpectSameFiles(ReadBack& r, const PackageDraft& d) {
    const FileTable& t = r.contents.Files;
    std::vector<std::string> names;
    for (const auto& f : d.Files) names.push_back(f.Name);
    EXPECT_EQ(t.FileNames, names);
    // The loop below indexes the draft with i - 5, so a table of the wrong length has to stop the
    // comparison here.
    ASSERT_EQ(t.Count(), 5 + d.Files.size());
    // The order is that of the file numbers 0 to 4, the same as in the start-up list of the header
    // check.
    std::vector<std::string> startupData = {d.IconData, d.ReadmeData, d.LicenseData, d.SupportDllData,
                                            d.BackgroundImageData};
    for (size_t i = 0; i < t.Count(); ++i) {
        SCOPED_TRACE("file number " + std::to_string(i));
        bool startup = i < 5;
        const std::string& data = startup ? startupData[i] : d.Files[i - 5].Data;
        EXPECT_EQ(t.FileSizes[i], static_cast<int32_t>(data.size()));
        EXPECT_EQ(t.FileCrcs[i], base::UpdateCrc32(0, data.data(), data.size()));
        if (startup) {
            // Start-up files have no data block to seek to, which the table marks with -1, so the
            // rest of the loop does not apply to them.
            EXPECT_EQ(t.FileDataPos[i], -1);
            continue;
        }
        EXPECT_EQ(t.FileDates[i], d.Files[i - 5].Date);
        EXPECT_EQ(t.FileVersions[i].Low, d.Files[i - 5].Version.Low);
        EXPECT_EQ(t.FileVersions[i].High, d.Files[i - 5].Version.High);
        // Reads every block through the table's own position, so a wrong offset shows up even
        // where size and CRC are right.
        EXPECT_EQ(StreamFile(*r.package, t.FileDataPos[i]), data);
    }
    // Number 3 is the support DLL, whose date and version the draft supplies. The icon, number 0,
    // has neither, so it gets the earliest DOS date and no version.
    EXPECT_EQ(t.FileDates[3], d.SupportDllFacts.Date);
    EXPECT_EQ(t.FileVersions[3].High, d.SupportDllFacts.Version.High);
    EXPECT_EQ(t.FileDates[0], package::writer::EarliestDosDate);
    EXPECT_FALSE(t.FileVersions[0].HasVersion());
}

void ExpectSameTail(const PackageContents& c, const PackageDraft& d) {
    EXPECT_EQ(c.RegistryData, d.RegistryData);
    std::vector<TFileType> types;
    // The reader pairs each type with a display text. Only the types are encoded again; the text
    // is checked for the first one below.
    for (const auto& [text, type] : c.FileTypes) types.push_back(type);
    EXPECT_EQ(EncodeFileTypes(types), EncodeFileTypes(d.FileTypes));
    EXPECT_EQ(c.FileTypes.at(0).first, ".prd -> Prod document (open, print)");
    EXPECT_EQ(c.Finish.FinishFlags, d.Finish.FinishFlags);
    EXPECT_EQ(c.Finish.RunFileIndex, d.Finish.RunFileIndex);
    EXPECT_EQ(c.Finish.RunParameters, d.Finish.RunParameters);
    EXPECT_EQ(c.Finish.UninstallRunIndex, d.Finish.UninstallRunIndex);
    EXPECT_EQ(c.Finish.UninstallRunParameters, d.Finish.UninstallRunParameters);
    EXPECT_EQ(c.Finish.UninstallShortcut, d.Finish.UninstallShortcut);
}

struct Layout {
    const char* Name;
    int32_t VolumeSize;
    size_t BigFileSize;
    // A lower bound, which makes sure that the split layout really crosses many volumes.
    size_t MinVolumes;
};

class WriterRoundTrip : public ::testing::TestWithParam<Layout> {};

TEST_P(WriterRoundTrip, EverySectionAndFileReadsBackAsWritten) {
    PackageDraft draft = writer_test::FullDraft(GetParam().VolumeSize, GetParam().BigFileSize);
    std::vector<std::string> volumes = WritePackage(draft);
    ExpectVolumeSizes(volumes, draft.VolumeSize);
    EXPECT_GE(volumes.size(), GetParam().MinVolumes);
    // The bootstrap is kept as given, apart from the data offset at byte 144.
    EXPECT_EQ(volumes[0].substr(0, 144), draft.Bootstrap.substr(0, 144));
    // Bytes 148 to 299 are compared with all that follows byte 147 in the draft, so this also
    // needs a bootstrap of exactly 300 bytes. Bytes 144 to 147 are skipped.
    EXPECT_EQ(volumes[0].substr(148, 152), draft.Bootstrap.substr(148));

    ReadBack r(volumes);
    ExpectSameHeader(r.contents, draft);
    ExpectSameComponents(r.contents, draft);
    ExpectSameFiles(r, draft);
    ExpectSameTail(r.contents, draft);
    // No prompt at all: each volume was found under the name the reader works out for it.
    EXPECT_TRUE(r.prompt.Asked.empty());
}

INSTANTIATE_TEST_SUITE_P(WriterLayouts, WriterRoundTrip,
                         ::testing::Values(Layout{"OneFile", 0, 300000, 1}, Layout{"ManyVolumes", 4096, 40000, 10}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(WriterFiles, StreamingFromDiskWritesTheSameVolumesAsInMemory) {
    namespace fs = std::filesystem;
    test_support::TempFolder scratch("cobble-writer-");
    const fs::path& dir = scratch.Path();
    // The two drafts are built by equal calls and must be equal, so FullDraft has to give the same
    // bytes every time.
    PackageDraft draft = writer_test::FullDraft(4096, 150000);
    PackageDraft fromDisk = writer_test::FullDraft(4096, 150000);
    for (auto& file : fromDisk.Files) {
        file.SourcePath = (dir / ("source-" + file.Name)).string();
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the writer opens it.
        std::ofstream(file.SourcePath, std::ios::binary) << file.Data;
        // With the memory copy gone, the bytes can come only from SourcePath.
        file.Data.clear();
    }
    std::vector<std::string> paths = package::writer::WritePackageFiles(fromDisk, (dir / "setup.exe").string());
    std::vector<std::string> expected = WritePackage(draft);
    ASSERT_EQ(paths.size(), expected.size());
    // The first volume keeps the given name, and the second takes its number as the extension.
    EXPECT_EQ(paths[1], (dir / "setup.002").string());
    for (size_t i = 0; i < paths.size(); ++i) {
        std::ifstream in(paths[i], std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(bytes, expected[i]) << paths[i];
    }
}

TEST(WriterFiles, AFailedWriteLeavesNoVolumesBehind) {
    namespace fs = std::filesystem;
    test_support::TempFolder scratch("cobble-writer-");
    const fs::path& dir = scratch.Path();
    PackageDraft draft = writer_test::FullDraft(4096, 20000);
    // The path lies in the scratch folder but is never created, so the folder stays empty unless
    // the writer leaves something there.
    draft.Files.back().SourcePath = (dir / "missing.exe").string();
    try {
        package::writer::WritePackageFiles(draft, (dir / "setup.exe").string());
        ADD_FAILURE() << "a missing source file was not reported";
    } catch (const base::Exception& e) {
        EXPECT_NE(std::string(e.what()).find("missing.exe"), std::string::npos) << e.what();
    }
    // Checks the folder as a whole, so a leftover under any name fails, not just the expected
    // volumes.
    EXPECT_TRUE(fs::is_empty(dir));
}

// Where a block's length would not fit in what remains of a volume, the
// block moves to the next volume; the data themselves may cross volumes.
TEST(WriterVolumes, ABlockLengthNeverSpansTwoVolumes) {
    PackageDraft draft;
    draft.Files = {{"first", test_support::NoiseBytes(5000, 1), "", 0, {}}, {"second", "data", "", 0, {}}};
    std::vector<std::string> single = WritePackage(draft);
    ReadBack probe(single);
    // Where the first block ends once split: behind the seal of the later volumes.
    const int32_t firstEnd = probe.contents.Files.FileDataPos[1] + static_cast<int32_t>(package::VolumeSealSize);
    const struct {
        int32_t Room;  // bytes left in the volume after the first block
        // A length takes four bytes. With 1 to 3 left it cannot fit and the block moves. With 0
        // left the next volume begins at that very position, so nothing moves. With 4 the length
        // just fits and its data start in the next volume.
        bool Moves;
    } cases[] = {{0, false}, {1, true}, {2, true}, {3, true}, {4, false}, {5, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE("room " + std::to_string(c.Room));
        draft.VolumeSize = firstEnd + c.Room;
        std::vector<std::string> volumes = WritePackage(draft);
        // The first volume must be full even when the block moved, so the 1 to 3 bytes left over
        // still count in its size.
        ExpectVolumeSizes(volumes, draft.VolumeSize);
        ReadBack r(volumes);
        // Positions run on through the volumes, so the second volume starts at VolumeSize. With 2
        // bytes of room the block is expected at firstEnd + 2 instead of firstEnd.
        EXPECT_EQ(r.contents.Files.FileDataPos[1], c.Moves ? draft.VolumeSize : firstEnd);
        EXPECT_EQ(StreamFile(*r.package, r.contents.Files.FileDataPos[0]), draft.Files[0].Data);
        // Reading the data back shows that the reader follows the move, and with 4 or 5 bytes of
        // room that it carries on into the next volume.
        EXPECT_EQ(StreamFile(*r.package, r.contents.Files.FileDataPos[1]), "data");
    }
}

}  // namespace
