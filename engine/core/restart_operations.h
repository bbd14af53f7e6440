// Replacing and deleting files at the next start of Windows: a delayed move
// (Windows NT family), else a line in the section "Rename" of WININIT.INI
// (Windows 95, 98 and Me).
#pragma once
#include <string>

#include "engine/core/owned_folders.h"
#include "platform/files.h"

namespace engine {

class RestartOperations {
public:
    RestartOperations(platform::FileStore& files, std::string wininitPath)
        : files_(files), wininitPath_(std::move(wininitPath)) {}

    // Creates an empty vnt*.tmp file beside `destination` and schedules its
    // rename onto it; returns the temporary file's path, which the caller
    // fills. The system's input/output error when no temporary file can be
    // made there.
    std::string ReplaceAtRestart(const std::string& destination);

    // Schedules the rename of the finished file `source` onto `destination`.
    // The delayed move replaces an existing destination: with the delay flag
    // alone Windows NT skips a move onto a file that exists, and the new file
    // would never arrive. Raises when neither mechanism takes the operation.
    void ScheduleReplacement(const std::string& source, const std::string& destination);

    // Deletes the file now and removes the folders this leaves empty, or
    // schedules its deletion. A missing file is no error; a deletion that
    // cannot be scheduled either leaves the file.
    // With `removableBelow`, an emptied folder is removed only while it lies
    // below one of those folders.
    void DeleteFileOrSchedule(const std::string& path, const OwnedFolders* removableBelow = nullptr);

    // Schedules the deletion of the file at the next start of Windows,
    // without trying to delete it now; false when neither mechanism took it.
    bool ScheduleDeletion(const std::string& path);

    // Removes `folder` (ending in "\") and then its parents while they are
    // empty (and, with `removableBelow`, lie below one of those folders).
    void RemoveEmptyFolders(std::string folder, const OwnedFolders* removableBelow = nullptr);

    const std::string& WininitPath() const { return wininitPath_; }

private:
    std::string ShortOrLong(const std::string& path);
    // Appends "NUL=" + path to the section "Rename", keeping every line there.
    bool ScheduleDeletionInWininit(const std::string& shortPath);

    platform::FileStore& files_;
    std::string wininitPath_;
};

}  // namespace engine
