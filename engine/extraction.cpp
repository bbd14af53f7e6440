#include "engine/extraction.h"

#include <vector>

#include "base/errors.h"
#include "engine/file_data_check.h"
#include "engine/core/folder_creation.h"
#include "engine/core/os_failure.h"
#include "engine/core/path_text.h"

namespace engine {

namespace {

// item::DamagedFile: the file's data in the package are damaged.
[[noreturn]] void RaiseDamaged(ExtractionContext& context, const std::string& destination) {
    throw base::Exception(context.Messages.DamagedFile(destination, context.PublisherContact));
}

// Reads the next chunk; anything that goes wrong with the package's data,
// including a stretch that ends before the zlib stream does, is item::DamagedFile.
DataChunk ReadChunk(ExtractionContext& context, FileDataSource& data, const std::string& destination) {
    try {
        return data.Next();
    } catch (const std::exception&) {
        RaiseDamaged(context, destination);
    }
}

int32_t ReadBlockLength(ExtractionContext& context, FileDataSource& data, const std::string& destination) {
    try {
        return data.BlockLength();
    } catch (const std::exception&) {
        RaiseDamaged(context, destination);
    }
}

Placement CopyStartupFile(ExtractionContext& context, const FileRecord& record) {
    // Only the start-up files lie in the temporary folder; a table that marks
    // any other file so is damaged.
    if (record.FileNumber >= context.TempFilePaths.size()) RaiseDamaged(context, record.Path);
    const std::string& source = context.TempFilePaths[record.FileNumber];
    auto staged = StagedFile::Reserve(context.Files, record.Path);
    if (!staged) RaiseOsError(staged.error());
    if (!staged->CopyFrom(source)) throw base::Exception(context.Messages.UnwritableFile(record.Path));
    staged->SetDosDateTime(static_cast<uint32_t>(context.Table.FileDates[record.FileNumber]));
    return staged->Commit(context.Restart);
}

// Writes the data chunk by chunk, each checked before it is written.
void StreamData(ExtractionContext& context, FileDataSource& data, StagedFile& staged, FileDataCheck& check) {
    const std::string& destination = staged.Destination();
    for (DataChunk chunk = ReadChunk(context, data, destination); chunk.Size > 0;
         chunk = ReadChunk(context, data, destination)) {
        if (!check.Add(chunk.Size, chunk.CrcAfter)) RaiseDamaged(context, destination);
        if (!staged.Write(chunk.Data, chunk.Size)) throw base::Exception(context.Messages.UnwritableFile(destination));
        if (context.Gauge) context.Gauge->Advance(chunk.Size);
    }
}

}  // namespace

Placement ExtractFileData(ExtractionContext& context, const std::string& destination, uint32_t fileNumber) {
    StreamedFileData data(context.Package);
    return ExtractFileData(context, destination, fileNumber, data);
}

Placement ExtractFileData(ExtractionContext& context, const std::string& destination, uint32_t fileNumber,
                          FileDataSource& data) {
    int32_t length = ReadBlockLength(context, data, destination);

    // The destination (or a temporary file beside it) cannot be made: a
    // missing folder is told with the system's reason, anything else
    // (refused access, a read-only disk) as the file that cannot be written.
    auto staged = StagedFile::Reserve(context.Files, destination);
    if (!staged && staged.error().Code == platform::code::PathNotFound) RaiseOsError(staged.error());
    if (!staged) throw base::Exception(context.Messages.UnwritableFile(destination));

    FileDataCheck check(context.Table.FileSizes[fileNumber], context.Table.FileCrcs[fileNumber]);
    // A length below 1 stores an empty file: no zlib stream follows it.
    if (length > 0) StreamData(context, data, *staged, check);
    if (!check.Matches()) RaiseDamaged(context, destination);
    staged->SetDosDateTime(static_cast<uint32_t>(context.Table.FileDates[fileNumber]));
    return staged->Commit(context.Restart);
}

Placement InstallFile(ExtractionContext& context, const FileRecord& record) {
    EnsureFolder(context.Files, context.Messages, FolderPartOf(record.Path), context.Folders);
    uint32_t n = record.FileNumber;
    int32_t position = context.Table.FileDataPos[n];
    if (position == -1) return CopyStartupFile(context, record);
    if (position < 0) RaiseDamaged(context, record.Path);
    if (context.Ahead) {
        std::unique_ptr<FileDataSource> data = context.Ahead->Take(context.AheadIndex);
        return ExtractFileData(context, record.Path, n, *data);
    }
    context.Package.SeekPackage(position);
    return ExtractFileData(context, record.Path, n);
}

}  // namespace engine
