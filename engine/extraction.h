// Putting one package file on disk: from its compressed data block through
// the streaming inflater, or by copying a start-up file from the temp folder.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/decode_ahead.h"
#include "engine/file_data_source.h"
#include "engine/core/known_folders.h"
#include "engine/core/messages.h"
#include "engine/core/records.h"
#include "engine/core/restart_operations.h"
#include "engine/core/staged_file.h"
#include "engine/core/ui.h"
#include "package/filetable.h"
#include "package/volumes.h"
#include "platform/files.h"

namespace engine {

struct ExtractionContext {
    platform::FileStore& Files;
    package::Package& Package;
    RestartOperations& Restart;
    const engine::Messages& Messages;
    const package::FileTable& Table;
    const std::vector<std::string>& TempFilePaths;  // of the start-up files, by file number
    std::string PublisherContact;
    ProgressRow* Gauge = nullptr;     // advanced by every chunk written
    KnownFolders* Folders = nullptr;  // the folders made or found so far in this run
    // The files' data decoded ahead, and the place in its list of the file
    // being installed; without it the data are read and inflated in turn.
    DecodeAhead* Ahead = nullptr;
    size_t AheadIndex = 0;
};

// Streams the data block of file `fileNumber` at the current package position
// into `destination` (see StagedFile: straight into a new file, or by way of
// a temporary file beside an existing one), stamps it with the file's date
// through the handle that wrote it and puts it in place. Damaged or missing
// data, and data that differ from the file table's size or CRC-32, raise
// item::DamagedFile; a failing write item::UnwritableFile; either way the
// destination is left as it was (a new file is removed again). A block of
// length 0 (or below) is an empty file.
Placement ExtractFileData(ExtractionContext& context, const std::string& destination, uint32_t fileNumber);
// The same with the data from `data`, a block whose length is still to be read.
Placement ExtractFileData(ExtractionContext& context, const std::string& destination, uint32_t fileNumber,
                          FileDataSource& data);

// Installs the file of `record`: makes its folder, then copies the start-up
// file or positions the package and extracts the data block (or takes it
// from context.Ahead).
Placement InstallFile(ExtractionContext& context, const FileRecord& record);

}  // namespace engine
