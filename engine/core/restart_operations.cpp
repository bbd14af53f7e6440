#include "engine/core/restart_operations.h"

#include "base/errors.h"
#include "engine/core/os_failure.h"
#include "engine/core/path_text.h"

namespace engine {

namespace {

constexpr const char* RenameSection = "Rename";
constexpr uint32_t SectionBufferSize = 0x7000;
// Beyond this the section is not read again with a larger buffer.
constexpr uint32_t LargestSection = 16u << 20;

}  // namespace

std::string RestartOperations::ShortOrLong(const std::string& path) {
    auto shortPath = files_.ShortPath(path);
    return shortPath ? *shortPath : path;
}

std::string RestartOperations::ReplaceAtRestart(const std::string& destination) {
    std::string temporary = ValueOrRaise(files_.MakeTempFile(FolderPartOf(destination), "vnt"));
    ScheduleReplacement(temporary, destination);
    return temporary;
}

void RestartOperations::ScheduleReplacement(const std::string& source, const std::string& destination) {
    std::string from = ShortOrLong(source), to = ShortOrLong(destination);
    if (files_.Move(from, to, platform::move::DelayUntilReboot | platform::move::ReplaceExisting)) return;
    auto written = files_.WriteIniString(wininitPath_, RenameSection, to, from);
    if (!written)
        throw base::EInOutError(written.error().Code,
                                "The replacement of " + destination + " by " + source +
                                    " cannot be scheduled for the next start of Windows: " + written.error().Text);
}

void RestartOperations::DeleteFileOrSchedule(const std::string& path, const OwnedFolders* removableBelow) {
    if (!files_.FileExists(path)) return;
    if (files_.Delete(path)) {
        RemoveEmptyFolders(FolderPartOf(path), removableBelow);
        return;
    }
    // A file that can be neither deleted nor scheduled stays: the callers
    // remove what they can and go on.
    (void)ScheduleDeletion(path);
}

bool RestartOperations::ScheduleDeletion(const std::string& path) {
    std::string shortPath = ShortOrLong(path);
    if (files_.Move(shortPath, std::nullopt, platform::move::DelayUntilReboot)) return true;
    return ScheduleDeletionInWininit(shortPath);
}

// The section is read with a buffer of 0x7000 bytes first; one that fills the
// buffer may have been cut, and writing it back would lose lines, so it is
// read again with a larger buffer until it fits.
bool RestartOperations::ScheduleDeletionInWininit(const std::string& shortPath) {
    std::string lines;
    for (uint32_t capacity = SectionBufferSize;; capacity *= 2) {
        if (capacity > LargestSection) return false;
        auto read = files_.ReadIniSection(wininitPath_, RenameSection, capacity);
        if (!read) return false;
        lines = std::move(*read);
        if (lines.size() + 2 < capacity) break;
    }
    if (lines.empty()) return files_.WriteIniString(wininitPath_, RenameSection, "NUL", shortPath).has_value();
    lines += "NUL=" + shortPath;
    lines += '\0';
    return files_.WriteIniSection(wininitPath_, RenameSection, lines).has_value();
}

// A drive root ("C:\\") is never removed.
void RestartOperations::RemoveEmptyFolders(std::string folder, const OwnedFolders* removableBelow) {
    while (folder.size() > 3 && folder.back() == '\\' && (!removableBelow || IsOwnedPath(*removableBelow, folder)) &&
           files_.RemoveFolder(folder)) {
        folder.pop_back();
        folder = FolderPartOf(folder);
    }
}

}  // namespace engine
