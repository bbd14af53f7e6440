// A file written under a temporary name (vnt*.tmp) in its destination's
// folder and put in place only when it is complete. Until then an existing
// destination stays as it was; a staged file that is neither committed nor
// kept is deleted when it goes out of scope.
//
// Committing moves the temporary file over the destination. When that move
// fails (the destination is in use, or read-only), the temporary file stays
// and its rename onto the destination is scheduled for the next start of
// Windows: it is then the "path actually written".
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/restart_operations.h"
#include "platform/files.h"

namespace engine {

struct Placement {
    std::string WrittenPath;  // the destination, or the temporary file waiting for the restart
    bool Scheduled = false;
};

class StagedFile {
public:
    // Creates the empty temporary file in the destination's folder.
    [[nodiscard]] static platform::Result<StagedFile> Reserve(platform::FileStore& files,
                                                              const std::string& destination);

    // Opens the temporary file for Write.
    [[nodiscard]] platform::Result<void> Open();
    // Fills the temporary file with a copy of `source`.
    [[nodiscard]] platform::Result<void> CopyFrom(const std::string& source);

    StagedFile(StagedFile&& other) noexcept;
    StagedFile& operator=(StagedFile&&) = delete;
    ~StagedFile();

    [[nodiscard]] platform::Result<void> Write(const void* data, uint32_t count);
    // Stamps the data's last-write time; a failure is ignored.
    void SetDosDateTime(uint32_t dosDateTime);

    // Puts the file in place, or schedules it (see above). Raises only when
    // the rename can be neither done nor scheduled; the temporary file is
    // then removed.
    Placement Commit(RestartOperations& restart);

    const std::string& TemporaryPath() const { return temporary_; }
    const std::string& Destination() const { return destination_; }

private:
    StagedFile(platform::FileStore& files, std::string destination, std::string temporary,
               std::unique_ptr<platform::WritableFile> handle);
    void Discard();

    platform::FileStore* files_;
    std::string destination_;
    std::string temporary_;
    std::unique_ptr<platform::WritableFile> handle_;
    bool settled_ = false;
};

}  // namespace engine
