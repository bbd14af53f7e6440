// A file that is put on disk whole or not at all.
//
// When nothing has the destination's name, the file is created there at
// once, exclusively (a file that appears meanwhile is never overwritten),
// and deleted again unless it is committed: there is nothing to protect.
// When a file is there already, the data go to a temporary file (vnt*.tmp)
// beside it, and the existing file stays as it was until the commit moves
// the new one over it. When that move fails (the destination is in use, or
// read-only), the temporary file stays and its rename onto the destination
// is scheduled for the next start of Windows: it is then the "path actually
// written". A staged file that is neither committed nor kept is deleted when
// it goes out of scope.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/restart_operations.h"
#include "platform/files.h"

namespace engine {

struct Placement {
    std::string WrittenPath;  // the destination, or the temporary file waiting for the restart
    bool Scheduled = false;
};

class StagedFile {
public:
    // Creates the destination, or, when something has its name, a new
    // temporary file in its folder; either is open for Write. A destination
    // that cannot be created for another reason is that failure.
    [[nodiscard]] static platform::Result<StagedFile> Reserve(platform::FileStore& files,
                                                              const std::string& destination);

    // Fills the file with a copy of `source` (closing the handle).
    [[nodiscard]] platform::Result<void> CopyFrom(const std::string& source);

    StagedFile(StagedFile&& other) noexcept;
    StagedFile& operator=(StagedFile&&) = delete;
    ~StagedFile();

    [[nodiscard]] platform::Result<void> Write(const void* data, uint32_t count);
    // Stamps the data's last-write time, through the open handle when there
    // is one; a failure is ignored.
    void SetDosDateTime(uint32_t dosDateTime);

    // Closes the file and puts it in place, or schedules it (see above).
    // Raises only when the rename can be neither done nor scheduled; the
    // temporary file is then removed.
    Placement Commit(RestartOperations& restart);

    // True when the data go straight to the destination.
    bool Direct() const { return writing_ == destination_; }
    // The file the data go to: the destination or the temporary file.
    const std::string& WritingPath() const { return writing_; }
    const std::string& Destination() const { return destination_; }

private:
    StagedFile(platform::FileStore& files, std::string destination, std::string writing,
               std::unique_ptr<platform::WritableFile> handle);
    void Discard();

    platform::FileStore* files_;
    std::string destination_;
    std::string writing_;
    std::unique_ptr<platform::WritableFile> handle_;
    bool settled_ = false;
};

}  // namespace engine
