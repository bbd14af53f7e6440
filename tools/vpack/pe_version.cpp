#include "tools/vpack/pe_version.h"

#include <vector>

namespace vpack {

namespace {

constexpr uint32_t ResourceDirectoryIndex = 2;
constexpr uint32_t VersionResourceType = 16;
constexpr uint32_t SubdirectoryBit = 0x80000000;
constexpr uint32_t FixedInfoSignature = 0xFEEF04BD;
constexpr size_t FixedInfoSize = 52;
constexpr std::u16string_view VersionKey = u"VS_VERSION_INFO";

class MemoryRange : public ByteRange {
public:
    explicit MemoryRange(std::string_view bytes) : bytes_(bytes) {}
    uint64_t Size() const override { return bytes_.size(); }
    bool Read(uint64_t offset, size_t count, std::string& out) override {
        if (offset > bytes_.size() || count > bytes_.size() - offset) return false;
        out.assign(bytes_.substr(static_cast<size_t>(offset), count));
        return true;
    }

private:
    std::string_view bytes_;
};

uint16_t U16(const std::string& b, size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}

uint32_t U32(const std::string& b, size_t at) { return U16(b, at) | static_cast<uint32_t>(U16(b, at + 2)) << 16; }

struct Section {
    uint32_t VirtualAddress, VirtualSize, RawSize, RawOffset;
};

// Reads the parts of the image it is asked for, by file offset or by RVA.
class Image {
public:
    explicit Image(ByteRange& file) : file_(file) {}

    bool Read(uint64_t offset, size_t count, std::string& out) { return file_.Read(offset, count, out); }

    bool ReadHeaders(uint32_t& resourceRva) {
        std::string b;
        if (!Read(0, 64, b) || b[0] != 'M' || b[1] != 'Z') return false;
        uint32_t pe = U32(b, 0x3C);
        if (!Read(pe, 24, b) || b.compare(0, 4, std::string("PE\0\0", 4)) != 0) return false;
        uint16_t sectionCount = U16(b, 6), optionalSize = U16(b, 20);
        uint64_t optional = uint64_t{pe} + 24;
        if (!Read(optional, optionalSize, b) || optionalSize < 2) return false;
        uint16_t magic = U16(b, 0);
        size_t countAt = magic == 0x10B ? 92 : magic == 0x20B ? 108 : 0;
        if (countAt == 0 || optionalSize < countAt + 4) return false;
        uint32_t directories = U32(b, countAt);
        size_t entryAt = countAt + 4 + ResourceDirectoryIndex * 8;
        if (directories <= ResourceDirectoryIndex || optionalSize < entryAt + 8) return false;
        resourceRva = U32(b, entryAt);
        return resourceRva != 0 && ReadSections(optional + optionalSize, sectionCount);
    }

    // `count` bytes at an RVA, which must lie within one section's raw data.
    bool ReadRva(uint32_t rva, size_t count, std::string& out) {
        for (const Section& s : sections_) {
            if (rva < s.VirtualAddress) continue;
            uint64_t into = rva - s.VirtualAddress;
            if (into >= s.RawSize || count > s.RawSize - into) continue;
            return Read(uint64_t{s.RawOffset} + into, count, out);
        }
        return false;
    }

private:
    bool ReadSections(uint64_t at, uint16_t count) {
        std::string b;
        if (!Read(at, size_t{count} * 40, b)) return false;
        for (size_t i = 0; i < count; ++i)
            sections_.push_back({U32(b, i * 40 + 12), U32(b, i * 40 + 8), U32(b, i * 40 + 16), U32(b, i * 40 + 20)});
        return true;
    }

    ByteRange& file_;
    std::vector<Section> sections_;
};

// One entry of a resource directory: the id or name, and where it points.
struct DirectoryEntry {
    uint32_t Id, Target;
};

std::optional<std::vector<DirectoryEntry>> ReadDirectory(Image& image, uint32_t rva) {
    std::string b;
    if (!image.ReadRva(rva, 16, b)) return std::nullopt;
    size_t count = size_t{U16(b, 12)} + U16(b, 14);
    if (!image.ReadRva(rva + 16, count * 8, b)) return std::nullopt;
    std::vector<DirectoryEntry> entries;
    for (size_t i = 0; i < count; ++i) entries.push_back({U32(b, i * 8), U32(b, i * 8 + 4)});
    return entries;
}

// Follows the first entry (or the one with `id`) that is itself a directory.
std::optional<uint32_t> Subdirectory(Image& image, uint32_t base, uint32_t rva, std::optional<uint32_t> id) {
    auto entries = ReadDirectory(image, rva);
    if (!entries) return std::nullopt;
    for (const DirectoryEntry& e : *entries) {
        if (id && e.Id != *id) continue;
        if (!(e.Target & SubdirectoryBit)) return std::nullopt;
        return base + (e.Target & ~SubdirectoryBit);
    }
    return std::nullopt;
}

// The version resource's data: the first language's data entry.
std::optional<std::string> VersionData(Image& image, uint32_t base) {
    auto names = Subdirectory(image, base, base, VersionResourceType);
    auto languages = names ? Subdirectory(image, base, *names, std::nullopt) : std::nullopt;
    auto entries = languages ? ReadDirectory(image, *languages) : std::nullopt;
    if (!entries || entries->empty() || (entries->front().Target & SubdirectoryBit)) return std::nullopt;
    std::string b;
    if (!image.ReadRva(base + entries->front().Target, 16, b)) return std::nullopt;
    uint32_t dataRva = U32(b, 0), size = U32(b, 4);
    if (size > (1u << 20) || !image.ReadRva(dataRva, size, b)) return std::nullopt;
    return b;
}

// VS_VERSIONINFO: lengths and type, the key in UTF-16, padding to four bytes,
// then VS_FIXEDFILEINFO.
std::optional<package::FileVersion> FixedFileVersion(const std::string& b) {
    size_t keyEnd = 6 + (VersionKey.size() + 1) * 2;
    size_t fixedAt = (keyEnd + 3) / 4 * 4;
    if (b.size() < fixedAt + FixedInfoSize || U16(b, 2) < FixedInfoSize) return std::nullopt;
    for (size_t i = 0; i < VersionKey.size(); ++i)
        if (U16(b, 6 + 2 * i) != VersionKey[i]) return std::nullopt;
    if (U32(b, fixedAt) != FixedInfoSignature) return std::nullopt;
    return package::FileVersion{U32(b, fixedAt + 12), U32(b, fixedAt + 8)};
}

}  // namespace

std::optional<package::FileVersion> ReadPeVersion(ByteRange& file) {
    Image image(file);
    uint32_t resourceRva = 0;
    if (!image.ReadHeaders(resourceRva)) return std::nullopt;
    auto data = VersionData(image, resourceRva);
    return data ? FixedFileVersion(*data) : std::nullopt;
}

std::optional<package::FileVersion> ReadPeVersion(std::string_view image) {
    MemoryRange range(image);
    return ReadPeVersion(range);
}

}  // namespace vpack
