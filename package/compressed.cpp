#include "package/compressed.h"

#include <zlib.h>

#include <algorithm>
#include <memory>
#include <string_view>

#include "base/errors.h"

namespace package {

namespace {

// Compressed input is read, and output counted, in pieces of this size.
constexpr size_t PieceSize = 65536;

[[noreturn]] void DecompressionFailed() { throw base::EDecompressionError("error"); }

// Ends inflation on every way out of InflateOnce.
struct InflateGuard {
    z_stream& stream;
    bool ended = false;
    void End() {
        ended = true;
        if (inflateEnd(&stream) < 0) DecompressionFailed();
    }
    ~InflateGuard() {
        if (!ended) inflateEnd(&stream);
    }
};

// The compressed bytes of one block, handed out piece by piece; a second
// pass starts them over.
class BlockInput {
public:
    virtual ~BlockInput() = default;
    // The next piece; empty when the block's bytes are used up.
    virtual std::string_view Next() = 0;
    virtual void Rewind() = 0;
};

class MemoryInput final : public BlockInput {
public:
    MemoryInput(const void* data, size_t count) : all_(static_cast<const char*>(data), count), rest_(all_) {}
    std::string_view Next() override {
        std::string_view piece = rest_.substr(0, std::min<size_t>(rest_.size(), 1u << 30));  // zlib counts in uInt
        rest_.remove_prefix(piece.size());
        return piece;
    }
    void Rewind() override { rest_ = all_; }

private:
    std::string_view all_, rest_;
};

// The block's bytes from the current package position on, read in pieces; a
// block that fits in one piece is read only once. The whole block lies in the
// open volume, so starting over never changes volume.
class PackageInput final : public BlockInput {
public:
    PackageInput(Package& package, int32_t length)
        : package_(package),
          start_(static_cast<int32_t>(package.CurrentPosition())),
          length_(length),
          left_(length),
          buffer_(std::make_unique_for_overwrite<char[]>(std::min<size_t>(static_cast<size_t>(length), PieceSize))) {}

    std::string_view Next() override {
        if (left_ == 0) return {};
        auto count = static_cast<uint32_t>(std::min<size_t>(left_, PieceSize));
        if (!InOnePiece() || !loaded_) package_.ReadPackage(buffer_.get(), count);
        loaded_ = true;
        left_ -= count;
        return {buffer_.get(), count};
    }
    void Rewind() override {
        if (!InOnePiece()) package_.SeekPackage(start_);
        left_ = length_;
    }
    // Reads past what the zlib stream left of the block, so that the package
    // stands behind it.
    void SkipRest() {
        while (!Next().empty()) {
        }
    }

private:
    bool InOnePiece() const { return static_cast<size_t>(length_) <= PieceSize; }

    Package& package_;
    int32_t start_;
    size_t length_;
    size_t left_;
    std::unique_ptr<char[]> buffer_;
    bool loaded_ = false;
};

// Inflates the block once, from its start, into `window`. A window that is
// to be reused is filled over and over from its start: the output is only
// counted, and it is all there when it fits. Returns the inflated size.
// Anything but a complete zlib stream of at most MaxInflatedBlock bytes
// raises EDecompressionError.
size_t InflateOnce(BlockInput& input, char* window, size_t windowSize, bool reuseWindow) {
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) DecompressionFailed();
    InflateGuard guard{stream};
    size_t produced = 0;
    for (;;) {
        if (stream.avail_in == 0) {
            std::string_view piece = input.Next();
            stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(piece.data()));
            stream.avail_in = static_cast<uInt>(piece.size());
        }
        size_t at = reuseWindow ? produced % windowSize : produced;
        stream.next_out = reinterpret_cast<Bytef*>(window + at);
        stream.avail_out = static_cast<uInt>(windowSize - at);
        int result = inflate(&stream, Z_NO_FLUSH);
        produced += windowSize - at - stream.avail_out;
        if (produced > MaxInflatedBlock) DecompressionFailed();
        if (result == Z_STREAM_END) break;
        // zlib answers Z_OK only when it moved data. Every other answer ends
        // here: an error, a preset dictionary (which no package uses), and no
        // progress at all (the input ended before the stream did).
        if (result != Z_OK) DecompressionFailed();
    }
    guard.End();
    return produced;
}

// Most blocks inflate to less than one piece and take one pass. A larger one
// is counted first and then inflated again into a buffer of exactly its
// size: the memory it takes is its size and two pieces, also at the cap.
std::string InflateBlock(BlockInput& input) {
    size_t size = 0;
    {
        auto scratch = std::make_unique_for_overwrite<char[]>(PieceSize);
        size = InflateOnce(input, scratch.get(), PieceSize, true);
        if (size <= PieceSize) return std::string(scratch.get(), size);
    }
    input.Rewind();
    std::string out(size, '\0');
    InflateOnce(input, out.data(), out.size(), false);
    return out;
}

}  // namespace

std::string InflateBuffer(const void* input, size_t count) {
    MemoryInput memory(input, count);
    return InflateBlock(memory);
}

std::string ReadCompressedBlock(Package& package) {
    auto length = static_cast<int32_t>(package.ReadU32());
    if (length < 1) return {};
    package.ExpectInVolume(length);
    PackageInput input(package, length);
    std::string out = InflateBlock(input);
    input.SkipRest();
    return out;
}

}  // namespace package
