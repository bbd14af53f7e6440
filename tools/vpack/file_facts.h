// What the file table records about a file taken from disk besides its size
// and CRC (which the writer computes while it compresses the data).
#pragma once
#include <ctime>
#include <filesystem>

#include "package/filetable.h"

namespace vpack {

struct FileFacts {
    int32_t Date = 0;              // DOS date-time of the last write, local time
    package::FileVersion Version;  // from the PE version resource, if any
};

// Throws base::Exception naming the file when it cannot be read.
FileFacts ReadFileFacts(const std::filesystem::path& path);

// Local time as a DOS date-time, clamped to the years DOS dates can hold
// (1980 to 2107).
int32_t DosDateTimeOf(std::time_t time);

}  // namespace vpack
