// Streaming of file data out of the package: a counted stream over a stretch of
// package bytes (switching volumes under it) and a zlib inflater over it.
#pragma once
#include <cstdint>
#include <vector>

#include <zlib.h>

#include "package/volumes.h"

namespace package {

enum class SeekOrigin { Beginning, Current, End };

class Stream {
public:
    virtual ~Stream() = default;
    virtual int32_t Read(void* buffer, int32_t count) = 0;
    virtual int32_t Write(const void* buffer, int32_t count) = 0;
    virtual int32_t Seek(int32_t offset, SeekOrigin origin) = 0;
};

// Delivers `Remaining` bytes from the current package position on, continuing
// at offset 0 of the next volume when one ends. Holds no buffer of its own.
class TSetupDataFileStream : public Stream {
public:
    explicit TSetupDataFileStream(Package& package) : package_(package) {}

    int32_t Read(void* buffer, int32_t count) override;
    // Not supported: raises EStreamError.
    int32_t Write(const void* buffer, int32_t count) override;
    // Only the position query (0 from the current position) is allowed.
    int32_t Seek(int32_t offset, SeekOrigin origin) override;

    int32_t Position = 0;
    int32_t Remaining = 0;

private:
    Package& package_;
};

// Inflates the zlib stream that its source delivers, through a 64 KiB input
// buffer. Read returns fewer bytes than asked only at the end: when the source
// is used up or the zlib stream has ended.
class TDecompressionStream : public Stream {
public:
    static constexpr uint32_t InputBufferSize = 65536;

    // `checkAdler`: whether zlib checks the stream's own Adler-32 sum at its
    // end. A reader that checks the data's size and CRC-32 itself (the file
    // extractor does) need not pay for a second, weaker check.
    enum class Adler32 { Check, Skip };
    explicit TDecompressionStream(Stream& source, Adler32 adler = Adler32::Check);
    ~TDecompressionStream() override;
    TDecompressionStream(const TDecompressionStream&) = delete;
    TDecompressionStream& operator=(const TDecompressionStream&) = delete;

    int32_t Read(void* buffer, int32_t count) override;
    // Raises EDecompressionError("Invalid stream operation").
    int32_t Write(const void* buffer, int32_t count) override;
    // Position query only: the number of bytes produced so far.
    int32_t Seek(int32_t offset, SeekOrigin origin) override;

    // The zlib stream reached its end (with a good check value).
    bool Finished() const { return finished_; }

private:
    Stream& source_;
    int32_t sourcePosition_;
    z_stream zlib_{};
    std::vector<unsigned char> input_;
    int64_t produced_ = 0;
    bool finished_ = false;
};

}  // namespace package
