#include "base/pe_image.h"

#include <algorithm>

#include "base/lereader.h"

namespace base {

namespace {

constexpr size_t SectionHeaderSize = 40;
// More directories than IMAGE_NUMBEROF_DIRECTORY_ENTRIES are never used.
constexpr uint32_t MaxDirectories = 16;

}  // namespace

bool MemoryRange::Read(uint64_t offset, size_t count, std::string& out) {
    // The offset is tested first so that the subtraction cannot wrap, and no sum is formed that
    // could overflow.
    if (offset > bytes_.size() || count > bytes_.size() - offset) return false;
    out.assign(bytes_.substr(static_cast<size_t>(offset), count));
    return true;
}

uint16_t PeU16(const std::string& b, size_t at) { return LoadLe16(b.data() + at); }
uint32_t PeU32(const std::string& b, size_t at) { return LoadLe32(b.data() + at); }

std::optional<PeImage> PeImage::Read(ByteRange& file) {
    PeImage image(file);
    if (!image.ReadHeaders()) return std::nullopt;
    return image;
}

bool PeImage::ReadHeaders() {
    std::string b;
    if (!file_->Read(0, 64, b) || b[0] != 'M' || b[1] != 'Z') return false;
    uint32_t pe = PeU32(b, 0x3C);
    if (!file_->Read(pe, 24, b) || b.compare(0, 4, std::string("PE\0\0", 4)) != 0) return false;
    machine_ = PeU16(b, 4);
    uint16_t sectionCount = PeU16(b, 6), optionalSize = PeU16(b, 20);
    characteristics_ = PeU16(b, 22);
    uint64_t optional = uint64_t{pe} + 24;
    if (optionalSize < 2 || !file_->Read(optional, optionalSize, b)) return false;
    uint16_t magic = PeU16(b, 0);
    if (magic != 0x10B && magic != 0x20B) return false;
    pe32Plus_ = magic == 0x20B;
    size_t countAt = pe32Plus_ ? 108 : 92;
    if (optionalSize < countAt + 4) return false;
    uint32_t count = std::min(PeU32(b, countAt), MaxDirectories);
    for (uint32_t i = 0; i < count && countAt + 4 + size_t{i + 1} * 8 <= optionalSize; ++i) {
        size_t at = countAt + 4 + size_t{i} * 8;
        directories_.push_back({PeU32(b, at), PeU32(b, at + 4)});
    }
    return ReadSections(optional + optionalSize, sectionCount);
}

bool PeImage::ReadSections(uint64_t at, uint16_t count) {
    std::string b;
    if (!file_->Read(at, size_t{count} * SectionHeaderSize, b)) return false;
    for (size_t i = 0; i < count; ++i) {
        size_t s = i * SectionHeaderSize;
        Section section{PeU32(b, s + 12), PeU32(b, s + 16), PeU32(b, s + 20)};
        // An image cut short is damaged, as the loader would find it.
        if (uint64_t{section.RawOffset} + section.RawSize > file_->Size()) return false;
        sections_.push_back(section);
    }
    return true;
}

PeDirectory PeImage::Directory(uint32_t index) const {
    return index < directories_.size() ? directories_[index] : PeDirectory{};
}

const PeImage::Section* PeImage::SectionOf(uint32_t rva, uint64_t& into) const {
    for (const Section& s : sections_) {
        // Measures against the raw size, so addresses that exist only in memory match no section.
        // With VirtualAddress 0x1000 and RawSize 0x200, 0x11FF is found and 0x1200 is not.
        if (rva < s.VirtualAddress || rva - s.VirtualAddress >= s.RawSize) continue;
        into = rva - s.VirtualAddress;
        return &s;
    }
    return nullptr;
}

bool PeImage::ReadRva(uint32_t rva, size_t count, std::string& out) {
    uint64_t into = 0;
    const Section* s = SectionOf(rva, into);
    // SectionOf returns `into` below RawSize, so the subtraction cannot wrap.
    if (!s || count > s->RawSize - into) return false;
    return file_->Read(uint64_t{s->RawOffset} + into, count, out);
}

std::optional<std::string> PeImage::ReadString(uint32_t rva, size_t limit) {
    uint64_t into = 0;
    const Section* s = SectionOf(rva, into);
    if (!s) return std::nullopt;
    // Shortens the read near the section's end: with limit 1024 and 100 bytes left it asks for
    // 100, not failing for want of the rest.
    auto count = static_cast<size_t>(std::min<uint64_t>(limit, s->RawSize - into));
    std::string b;
    if (!file_->Read(uint64_t{s->RawOffset} + into, count, b)) return std::nullopt;
    size_t end = b.find('\0');
    if (end == std::string::npos) return std::nullopt;
    b.resize(end);
    return b;
}

}  // namespace base
