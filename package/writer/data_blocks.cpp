#include "package/writer/data_blocks.h"

#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "base/crc32.h"
#include "base/errors.h"
#include "package/writer/bytes.h"
#include "package/writer/draft_checks.h"

namespace package::writer {

namespace {

constexpr size_t ChunkSize = 65536;
constexpr int64_t MaxInt32 = std::numeric_limits<int32_t>::max();

// The file's data, chunk by chunk.
class ChunkSource {
public:
    explicit ChunkSource(const DraftFile& file) : file_(file) {
        if (file.SourcePath.empty()) return;
        handle_.reset(std::fopen(file.SourcePath.c_str(), "rb"));
        if (!handle_) Fail("open");
    }

    // 0 at the end.
    size_t Read(char* buffer, size_t count) {
        if (!handle_) {
            size_t part = std::min(count, file_.Data.size() - offset_);
            std::memcpy(buffer, file_.Data.data() + offset_, part);
            offset_ += part;
            return part;
        }
        size_t got = std::fread(buffer, 1, count, handle_.get());
        if (got < count && std::ferror(handle_.get())) Fail("read");
        return got;
    }

private:
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };

    [[noreturn]] void Fail(const char* operation) {
        throw base::Exception(std::string("Cannot ") + operation + " " + file_.SourcePath + " (the file " + file_.Name +
                              " of the package): " + std::strerror(errno) + ".");
    }

    const DraftFile& file_;
    std::unique_ptr<std::FILE, Closer> handle_;
    size_t offset_ = 0;
};

class Deflater {
public:
    Deflater() {
        if (deflateInit(&zlib_, Z_DEFAULT_COMPRESSION) != Z_OK) throw base::Exception("Cannot start deflating.");
    }
    ~Deflater() { deflateEnd(&zlib_); }
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    // Deflates `input` (the last chunk with `finish`) and appends the output.
    // Returns the number of compressed bytes appended.
    int64_t Feed(VolumeSink& sink, const char* input, size_t count, bool finish) {
        zlib_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input));
        zlib_.avail_in = static_cast<uInt>(count);
        int64_t appended = 0;
        int result;
        do {
            zlib_.next_out = reinterpret_cast<Bytef*>(output_.data());
            zlib_.avail_out = static_cast<uInt>(output_.size());
            result = deflate(&zlib_, finish ? Z_FINISH : Z_NO_FLUSH);
            if (result == Z_STREAM_ERROR) throw base::Exception("Cannot deflate: zlib reports a stream error.");
            size_t produced = output_.size() - zlib_.avail_out;
            sink.Append(std::string_view(output_.data(), produced));
            appended += static_cast<int64_t>(produced);
        } while (zlib_.avail_out == 0 || (finish && result != Z_STREAM_END));
        return appended;
    }

private:
    z_stream zlib_{};
    std::vector<char> output_ = std::vector<char>(ChunkSize);
};

}  // namespace

DataBlockFacts AppendDataBlock(VolumeSink& sink, const DraftFile& file, const std::function<void(size_t)>& consumed) {
    DataBlockFacts facts;
    int64_t start = sink.Position();
    if (start > MaxInt32)
        Refuse("the data of file " + file.Name + " would start beyond the 2 GiB a package can address.");
    facts.Position = static_cast<int32_t>(start);
    sink.Append(LeU32(0));

    ChunkSource source(file);
    Deflater deflater;
    std::vector<char> chunk(ChunkSize);
    int64_t size = 0, compressed = 0;
    for (;;) {
        size_t got = source.Read(chunk.data(), chunk.size());
        size += static_cast<int64_t>(got);
        if (size > MaxInt32) Refuse("the file " + file.Name + " is larger than the 2 GiB a file table records.");
        facts.Crc = base::UpdateCrc32(facts.Crc, chunk.data(), got);
        compressed += deflater.Feed(sink, chunk.data(), got, got == 0);
        if (consumed && got) consumed(got);
        if (got == 0) break;
    }
    if (sink.Position() > MaxInt32)
        Refuse("the package would grow beyond the 2 GiB it can address, at the data of file " + file.Name + ".");
    facts.Size = static_cast<int32_t>(size);
    sink.Patch(start, LeU32(static_cast<uint32_t>(compressed)));
    return facts;
}

}  // namespace package::writer
