/*
 * Finds the date and version to record for a file on disk. ReadFileFacts opens the file once and
 * takes both from that handle: the date from the modification time through DosDateTimeOf, the
 * version by passing ReadPeVersion a FileRange, which borrows the handle and does not close it. A
 * file that cannot be opened raises an exception, while one without a version keeps the default.
 */
#include "tools/vpack/file_facts.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "base/dos_time.h"
#include "base/errors.h"
#include "tools/vpack/pe_version.h"

namespace vpack {

namespace {

[[noreturn]] void CannotRead(const std::filesystem::path& path) {
    throw base::Exception("Cannot read " + path.string() + ": " + std::strerror(errno) + ".");
}

class FileRange : public ByteRange {
public:
    FileRange(std::FILE* file, uint64_t size) : file_(file), size_(size) {}
    uint64_t Size() const override { return size_; }
    bool Read(uint64_t offset, size_t count, std::string& out) override {
        // Comparing with size_ - offset avoids a sum that could overflow: with size 100, offset 90
        // and count 20, 20 > 10 refuses the read.
        if (offset > size_ || count > size_ - offset) return false;
        out.resize(count);
        return fseeko(file_, static_cast<off_t>(offset), SEEK_SET) == 0 &&
               std::fread(out.data(), 1, count, file_) == count;
    }

private:
    std::FILE* file_;
    uint64_t size_;
};

}  // namespace

int32_t DosDateTimeOf(std::time_t time) {
    std::tm local{};
    if (!localtime_r(&time, &local)) return 0;
    base::DateTimeParts parts{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                              local.tm_hour,        local.tm_min,     local.tm_sec};
    if (parts.Year < 1980) parts = base::DateTimeParts{};
    // DOS times count seconds in steps of two, so 58 is the last value.
    if (parts.Year > 2107) parts = {2107, 12, 31, 23, 59, 58};
    return static_cast<int32_t>(base::PackDosDateTime(parts));
}

FileFacts ReadFileFacts(const std::filesystem::path& path) {
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, Closer> file(std::fopen(path.c_str(), "rb"));
    if (!file) CannotRead(path);
    struct stat info;
    if (fstat(fileno(file.get()), &info) != 0) CannotRead(path);
    FileFacts facts;
    facts.Date = DosDateTimeOf(info.st_mtime);
    FileRange range(file.get(), static_cast<uint64_t>(info.st_size));
    if (auto version = ReadPeVersion(range)) facts.Version = *version;
    return facts;
}

}  // namespace vpack
