// Bounds-checked little-endian reading of a byte string held in memory. Every
// read checks what remains first; running past the end raises EDamagedPackage
// naming what was being read.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace base {

// The little-endian numbers that start `bytes`; the caller has checked that
// enough bytes remain. The one decoding of the package's byte order.
inline uint16_t LoadLe16(const void* bytes) {
    auto b = static_cast<const unsigned char*>(bytes);
    return static_cast<uint16_t>(b[0] | b[1] << 8);
}
inline uint32_t LoadLe32(const void* bytes) {
    auto b = static_cast<const unsigned char*>(bytes);
    return static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 | static_cast<uint32_t>(b[2]) << 16 |
           static_cast<uint32_t>(b[3]) << 24;
}

class LeReader {
public:
    // `what` names the data for messages, e.g. "the entry block of folder Bin".
    LeReader(std::string_view data, std::string what) : data_(data), what_(std::move(what)) {}

    size_t Position() const { return pos_; }
    size_t Remaining() const { return data_.size() - pos_; }
    bool AtEnd() const { return pos_ >= data_.size(); }

    uint8_t U8();
    uint16_t U16();
    uint32_t U32();
    int32_t I32() { return static_cast<int32_t>(U32()); }
    std::string_view Bytes(size_t count);
    // One length byte followed by that many bytes.
    std::string_view CountedString();
    // The bytes up to the terminator, which is consumed and not returned.
    std::string_view UpTo(char terminator);

private:
    void Need(size_t count);

    std::string_view data_;
    std::string what_;
    size_t pos_ = 0;
};

}  // namespace base
