/*
 * Builds the end-of-file error and the exact read that reports it.
 */
#include "platform/files.h"

namespace platform {

OsError EndOfFile(const std::string& path) {
    return OsError{code::HandleEof, "read", path, "Reached the end of the file."};
}

Result<void> ReadExact(File& file, void* buffer, uint32_t count) {
    auto bytes = static_cast<char*>(buffer);
    uint32_t done = 0;
    // A partial read continues where it stopped; a count of 0 succeeds without reading.
    while (done < count) {
        auto got = file.Read(bytes + done, count - done);
        if (!got) return std::unexpected(got.error());
        if (*got == 0) return std::unexpected(EndOfFile(file.Path()));
        done += *got;
    }
    return {};
}

}  // namespace platform
