#include "package/writer/writer.h"

#include <filesystem>
#include <vector>

#include "package/volume_seal.h"
#include "package/writer/bytes.h"
#include "package/writer/data_blocks.h"
#include "package/writer/draft_checks.h"
#include "package/writer/sections.h"
#include "package/writer/volume_sink.h"

namespace package::writer {

namespace {

constexpr size_t DataOffsetAt = 144;
constexpr int64_t BlockLengthSize = 4;

// The bootstrap, and for a split package room for the seal of its later
// volumes behind it: the package data begin after both.
std::string MakeBootstrap(const std::string& given, bool sealed) {
    std::string bootstrap = given.empty() ? std::string(MinimalBootstrapSize, '\0') : given;
    if (given.empty()) bootstrap.replace(0, 2, "MZ");
    if (sealed) bootstrap += EncodeVolumeSeal({});
    bootstrap.replace(DataOffsetAt, 4, LeU32(static_cast<uint32_t>(bootstrap.size())));
    return bootstrap;
}

// A size that just fits passes: with volumes of 1000 bytes an end of 1000 is accepted and 1001
// refused. VolumeSize 0 skips that test, but the 2 GiB limit holds either way.
void CheckFirstVolume(const PackageDraft& draft, size_t sequentialEnd) {
    if (draft.VolumeSize > 0 && sequentialEnd > static_cast<size_t>(draft.VolumeSize))
        Refuse("the bootstrap, header and sections take " + std::to_string(sequentialEnd) +
               " bytes, but they must lie in the first volume of " + std::to_string(draft.VolumeSize) + " bytes.");
    if (sequentialEnd > static_cast<size_t>(INT32_MAX))
        Refuse("the bootstrap, header and sections take more than 2 GiB.");
}

// The bytes of data the draft's own files hold, as far as the host tells.
int64_t DataBytes(const std::vector<DraftFile>& files) {
    int64_t bytes = 0;
    for (const DraftFile& file : files) {
        std::error_code error;
        bytes += file.SourcePath.empty() ? static_cast<int64_t>(file.Data.size())
                                         : static_cast<int64_t>(std::filesystem::file_size(file.SourcePath, error));
        if (error) error.clear();
    }
    return bytes;
}

// The bootstrap, the sections, then the data blocks: the uninstaller's (the
// last file) first, since the runtime installs it first, then the others in
// file-number order; the tables that depend on the data are filled in last.
void WriteTo(const PackageDraft& draft, VolumeSink& sink, const ProgressReport& progress = {}) {
    CheckDraft(draft);
    bool sealed = draft.VolumeSize > 0;
    std::string bootstrap = MakeBootstrap(draft.Bootstrap, sealed);
    EncodedSections sections = EncodeSections(draft);
    int64_t sectionsAt = static_cast<int64_t>(bootstrap.size());
    CheckFirstVolume(draft, bootstrap.size() + sections.Bytes.size());
    sink.Append(bootstrap);
    sink.Append(sections.Bytes);

    WriteProgress done{0, draft.Files.size(), 0, progress ? DataBytes(draft.Files) : 0};
    auto consumed = [&](size_t bytes) {
        done.BytesDone += static_cast<int64_t>(bytes);
        progress(done);
    };
    // The uninstaller's data first, then the others in order.
    std::vector<size_t> order = draft.DataOrder;
    if (order.empty())
        for (size_t i = 0; i < draft.Files.size(); ++i)
            order.push_back((i + draft.Files.size() - 1) % draft.Files.size());
    std::vector<DataBlockFacts> blocks(draft.Files.size());
    BlockEncoder encoder(draft.Files, 0, order);
    for (size_t number : order) {
        const DraftFile& file = draft.Files[number];
        sink.KeepTogether(BlockLengthSize);
        blocks[number] = AppendDataBlock(sink, file, encoder, progress ? consumed : std::function<void(size_t)>());
        if (progress) {
            ++done.FilesDone;
            progress(done);
        }
    }
    std::string positions, sizes, crcs;
    for (const DataBlockFacts& facts : blocks) {
        PutI32(positions, facts.Position);
        PutI32(sizes, facts.Size);
        PutU32(crcs, facts.Crc);
    }
    int64_t ownFilesAt = static_cast<int64_t>(sections.StartupCount) * 4;
    sink.Patch(sectionsAt + static_cast<int64_t>(sections.FileDataPosAt) + ownFilesAt, positions);
    sink.Patch(sectionsAt + static_cast<int64_t>(sections.FileSizesAt) + ownFilesAt, sizes);
    sink.Patch(sectionsAt + static_cast<int64_t>(sections.FileCrcsAt) + ownFilesAt, crcs);
    // Last: the seal covers the later volumes as they finally are.
    if (sealed)
        sink.Patch(sectionsAt - static_cast<int64_t>(VolumeSealSize), EncodeVolumeSeal(sink.SealOfLaterVolumes()));
}

}  // namespace

std::vector<std::string> WritePackage(const PackageDraft& draft) {
    MemorySink sink(draft.VolumeSize);
    WriteTo(draft, sink);
    return sink.Take();
}

std::vector<std::string> WritePackageFiles(const PackageDraft& draft, const std::string& path,
                                           const ProgressReport& progress) {
    FileSink sink(draft.VolumeSize, path);
    WriteTo(draft, sink, progress);
    return sink.Commit();
}

}  // namespace package::writer
