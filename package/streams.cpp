/*
 * Brings packed bytes from the package through zlib in two layers: TDecompressionStream asks its
 * source for input when its buffer is empty, and TSetupDataFileStream fetches it, crossing volumes
 * on the way. The counted stream reads from wherever the package stands. The caller must therefore
 * position the package and set Remaining before the first read, and not move the package between
 * reads.
 */
#include "package/streams.h"

#include "base/errors.h"

namespace package {

namespace {

[[noreturn]] void DecompressionFailed() { throw base::EDecompressionError("error"); }

}  // namespace

int32_t TSetupDataFileStream::Read(void* buffer, int32_t count) {
    if (count > Remaining) count = Remaining;
    if (count <= 0) return 0;
    auto bytes = static_cast<char*>(buffer);
    if (!package_.IsMultiVolume()) {
        package_.ReadPackage(bytes, static_cast<uint32_t>(count));
    } else {
        int32_t done = 0;
        while (done < count) {
            done += static_cast<int32_t>(package_.ReadAvailable(bytes + done, static_cast<uint32_t>(count - done)));
            if (done < count) {
                // Volumes lie end to end in package positions, so this is the first byte of the
                // next one: volume 1 of 1000 bytes gives 1000. The product is 64 bits wide so that
                // the check below sees it before it is narrowed.
                int64_t next = static_cast<int64_t>(package_.CurrentVolume) * package_.VolumeSize;
                if (next > INT32_MAX)
                    throw base::EDamagedPackage(
                        "The setup package is damaged: file data run past the last possible volume.");
                package_.SeekPackage(static_cast<int32_t>(next));
            }
        }
    }
    // Updated only once the whole count has arrived, so an exception above leaves both as they
    // were.
    Position += count;
    Remaining -= count;
    return count;
}

int32_t TSetupDataFileStream::Write(const void*, int32_t) { throw base::EStreamError("Invalid stream operation"); }

int32_t TSetupDataFileStream::Seek(int32_t offset, SeekOrigin origin) {
    if (offset == 0 && origin == SeekOrigin::Current) return Position;
    throw base::EStreamError("Invalid stream operation");
}

TDecompressionStream::TDecompressionStream(Stream& source, Adler32 adler)
    : source_(source), sourcePosition_(source.Seek(0, SeekOrigin::Current)), input_(InputBufferSize) {
    if (inflateInit(&zlib_) != Z_OK) DecompressionFailed();
    if (adler == Adler32::Skip && inflateValidate(&zlib_, 0) != Z_OK) DecompressionFailed();
}

TDecompressionStream::~TDecompressionStream() { inflateEnd(&zlib_); }

int32_t TDecompressionStream::Read(void* buffer, int32_t count) {
    if (count <= 0 || finished_) return 0;
    zlib_.next_out = static_cast<Bytef*>(buffer);
    zlib_.avail_out = static_cast<uInt>(count);
    // The source may have been moved since the last Read. TSetupDataFileStream can't seek back, so
    // with it such a move raises EStreamError.
    if (source_.Seek(0, SeekOrigin::Current) != sourcePosition_) source_.Seek(sourcePosition_, SeekOrigin::Beginning);
    while (zlib_.avail_out > 0) {
        // Input left over from the previous call is used up first; zlib_ keeps its place in input_
        // between calls.
        if (zlib_.avail_in == 0) {
            int32_t got = source_.Read(input_.data(), static_cast<int32_t>(input_.size()));
            // Running out of input raises nothing: Read returns what it has, and finished_ stays
            // false, which tells a cut-off stream from a complete one.
            if (got <= 0) break;
            sourcePosition_ = source_.Seek(0, SeekOrigin::Current);
            zlib_.next_in = input_.data();
            zlib_.avail_in = static_cast<uInt>(got);
        }
        int result = inflate(&zlib_, Z_NO_FLUSH);
        if (result == Z_STREAM_END) {
            // The data of a stored file end with their zlib stream; stop here
            // rather than inflate past the end again and again.
            finished_ = true;
            break;
        }
        // zlib answers Z_OK only when it moved data. Every other answer is
        // damaged data: an error, a preset dictionary (which no package uses,
        // and which would otherwise be asked for again and again), and no
        // progress at all.
        if (result != Z_OK) DecompressionFailed();
    }
    int32_t delivered = count - static_cast<int32_t>(zlib_.avail_out);
    produced_ += delivered;
    return delivered;
}

int32_t TDecompressionStream::Write(const void*, int32_t) {
    throw base::EDecompressionError("Invalid stream operation");
}

int32_t TDecompressionStream::Seek(int32_t offset, SeekOrigin origin) {
    if (offset == 0 && origin == SeekOrigin::Current) return static_cast<int32_t>(produced_);
    throw base::EDecompressionError("Invalid stream operation");
}

}  // namespace package
