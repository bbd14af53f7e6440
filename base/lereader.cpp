#include "base/lereader.h"

#include "base/errors.h"

namespace base {

void LeReader::Need(size_t count) {
    if (count > Remaining())
        throw EDamagedPackage("The setup package is damaged: " + what_ + " ends after " + std::to_string(data_.size()) +
                              " bytes, in the middle of an item at byte " + std::to_string(pos_) + ".");
}

uint8_t LeReader::U8() {
    Need(1);
    return static_cast<uint8_t>(data_[pos_++]);
}

uint16_t LeReader::U16() {
    Need(2);
    uint16_t value = LoadLe16(data_.data() + pos_);
    pos_ += 2;
    return value;
}

uint32_t LeReader::U32() {
    Need(4);
    uint32_t value = LoadLe32(data_.data() + pos_);
    pos_ += 4;
    return value;
}

// The result points into the reader's data and is valid only as long as those bytes are.
std::string_view LeReader::Bytes(size_t count) {
    Need(count);
    std::string_view r = data_.substr(pos_, count);
    pos_ += count;
    return r;
}

std::string_view LeReader::CountedString() { return Bytes(U8()); }

std::string_view LeReader::UpTo(char terminator) {
    size_t end = data_.find(terminator, pos_);
    if (end == std::string_view::npos)
        throw EDamagedPackage("The setup package is damaged: a text in " + what_ + " has no end mark (byte " +
                              std::to_string(static_cast<unsigned char>(terminator)) + ").");
    std::string_view r = data_.substr(pos_, end - pos_);
    // Steps over the terminator, so the next read starts after it; an empty text still consumes
    // one byte.
    pos_ = end + 1;
    return r;
}

}  // namespace base
