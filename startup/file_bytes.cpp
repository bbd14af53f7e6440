/*
 * Reads a whole file into a string by asking for its size first and then filling a buffer of that
 * length; a failure to open, size or read it is thrown with the system's code and text.
 */
#include "startup/file_bytes.h"

#include "base/errors.h"

namespace startup {

namespace {

// Does not return, so the caller may use the result's value right after its check.
[[noreturn]] void Raise(const platform::OsError& error, const std::string& path) {
    throw base::EInOutError(error.Code, "The file " + path + " cannot be read: " + error.Text);
}

}  // namespace

std::string ReadFileBytes(platform::FileSystem& files, const std::string& path) {
    auto file = files.OpenRead(path);
    if (!file) Raise(file.error(), path);
    auto size = (*file)->Size();
    if (!size) Raise(size.error(), path);
    std::string bytes(static_cast<size_t>(*size), '\0');
    auto read = platform::ReadExact(**file, bytes.data(), static_cast<uint32_t>(bytes.size()));
    if (!read) Raise(read.error(), path);
    return bytes;
}

}  // namespace startup
