// Bounds-checked little-endian reading of a byte string held in memory. Every
// read checks what remains first; running past the end raises EDamagedPackage
// naming what was being read.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "base/le_bytes.h"

namespace base {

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
