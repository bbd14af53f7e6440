/*
 * Extracts the file version from a PE image's version resource. VersionData walks the resource
 * tree from type to name to language and fetches the data block; FixedFileVersion then checks that
 * block and takes the version from its fixed part. A failed read or check at any step gives
 * nullopt, so a caller cannot tell a file without a version from a malformed one.
 */
#include "tools/vpack/pe_version.h"

#include <vector>

namespace vpack {

namespace {

constexpr uint32_t VersionResourceType = 16;
constexpr uint32_t SubdirectoryBit = 0x80000000;
constexpr uint32_t FixedInfoSignature = 0xFEEF04BD;
constexpr size_t FixedInfoSize = 52;
constexpr std::u16string_view VersionKey = u"VS_VERSION_INFO";

using base::PeImage;
using base::PeU16;
using base::PeU32;

// One entry of a resource directory: the id or name, and where it points.
struct DirectoryEntry {
    uint32_t Id, Target;
};

std::optional<std::vector<DirectoryEntry>> ReadDirectory(PeImage& image, uint32_t rva) {
    std::string b;
    if (!image.ReadRva(rva, 16, b)) return std::nullopt;
    // The 16-byte header ends with two counts, named entries and entries with an id. Both kinds
    // follow in one run of 8-byte entries.
    size_t count = size_t{PeU16(b, 12)} + PeU16(b, 14);
    if (!image.ReadRva(rva + 16, count * 8, b)) return std::nullopt;
    std::vector<DirectoryEntry> entries;
    for (size_t i = 0; i < count; ++i) entries.push_back({PeU32(b, i * 8), PeU32(b, i * 8 + 4)});
    return entries;
}

// Follows the first entry (or the one with `id`) that is itself a directory.
std::optional<uint32_t> Subdirectory(PeImage& image, uint32_t base, uint32_t rva, std::optional<uint32_t> id) {
    auto entries = ReadDirectory(image, rva);
    if (!entries) return std::nullopt;
    for (const DirectoryEntry& e : *entries) {
        if (id && e.Id != *id) continue;
        // The first entry that passes the id test decides: if it points to data, the search ends
        // without trying later entries.
        if (!(e.Target & SubdirectoryBit)) return std::nullopt;
        // Offsets inside the tree count from the start of the resource section data, not from the
        // directory that holds them.
        return base + (e.Target & ~SubdirectoryBit);
    }
    return std::nullopt;
}

// The version resource's data: the first language's data entry.
std::optional<std::string> VersionData(PeImage& image, uint32_t base) {
    auto names = Subdirectory(image, base, base, VersionResourceType);
    auto languages = names ? Subdirectory(image, base, *names, std::nullopt) : std::nullopt;
    auto entries = languages ? ReadDirectory(image, *languages) : std::nullopt;
    if (!entries || entries->empty() || (entries->front().Target & SubdirectoryBit)) return std::nullopt;
    std::string b;
    if (!image.ReadRva(base + entries->front().Target, 16, b)) return std::nullopt;
    // Unlike the tree's offsets, this address is already an RVA, so base is not added when reading
    // it.
    uint32_t dataRva = PeU32(b, 0), size = PeU32(b, 4);
    // The size comes from the file, so it is limited to 1 MiB before anything that large is read.
    if (size > (1u << 20) || !image.ReadRva(dataRva, size, b)) return std::nullopt;
    return b;
}

// VS_VERSIONINFO: lengths and type, the key in UTF-16, padding to four bytes,
// then VS_FIXEDFILEINFO.
std::optional<package::FileVersion> FixedFileVersion(const std::string& b) {
    // The key has 15 characters and a terminator: 6 + 16 * 2 = 38, padded to 40. With the fixed
    // part the block needs at least 92 bytes.
    size_t keyEnd = 6 + (VersionKey.size() + 1) * 2;
    size_t fixedAt = (keyEnd + 3) / 4 * 4;
    if (b.size() < fixedAt + FixedInfoSize || PeU16(b, 2) < FixedInfoSize) return std::nullopt;
    for (size_t i = 0; i < VersionKey.size(); ++i)
        if (PeU16(b, 6 + 2 * i) != VersionKey[i]) return std::nullopt;
    if (PeU32(b, fixedAt) != FixedInfoSignature) return std::nullopt;
    // The high half of the file version lies at offset 8 and the low half at 12; the low half is
    // passed first.
    return package::FileVersion{PeU32(b, fixedAt + 12), PeU32(b, fixedAt + 8)};
}

}  // namespace

std::optional<package::FileVersion> ReadPeVersion(ByteRange& file) {
    std::optional<PeImage> image = PeImage::Read(file);
    if (!image) return std::nullopt;
    uint32_t resources = image->Directory(base::pe::ResourceDirectory).Rva;
    // An RVA of 0 means the image has no resource directory.
    if (resources == 0) return std::nullopt;
    auto data = VersionData(*image, resources);
    return data ? FixedFileVersion(*data) : std::nullopt;
}

std::optional<package::FileVersion> ReadPeVersion(std::string_view image) {
    base::MemoryRange range(image);
    return ReadPeVersion(range);
}

}  // namespace vpack
