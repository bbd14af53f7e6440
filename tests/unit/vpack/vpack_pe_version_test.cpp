// File versions from PE images built here byte by byte: found in good images
// of both widths, never found (and never a crash) in damaged ones.
#ifdef COBBLE_HAVE_VPACK
#include <gtest/gtest.h>

#include <functional>

#include "tests/support/le_bytes.h"
#include "tests/support/temp_folder.h"
#include "tools/vpack/file_facts.h"
#include "tools/vpack/pe_version.h"

namespace {

using test_support::Put16;
using test_support::Put32;

// Tries ReadPeVersion on images assembled in memory. PeImage returns a sound image and, when
// asked, fills a Layout with offsets from its start; the damage cases change one field in a fresh
// copy and expect no version. The constants fix the places: PE headers at 0x40, the section's raw
// data at 0x200, and 0x1000 as the address at which the section is mapped. The last test goes
// through ReadFileFacts and files on disk, and checks the packing of DOS dates.
constexpr size_t PeAt = 0x40, RawAt = 0x200;
constexpr uint32_t SectionRva = 0x1000;

// Offsets of the parts the damage cases aim at.
struct Layout {
    size_t OptionalAt, SectionAt, VersionAt;
};

// DOS header, PE headers, one section whose raw data hold the resource tree
// (type 3 then type 16 at the root, one name, one language) and the
// VS_VERSIONINFO block; the image ends right after its fixed part.
std::string PeImage(uint32_t ms, uint32_t ls, bool wide, Layout* layout = nullptr) {
    std::string b(RawAt, '\0');
    b[0] = 'M';
    b[1] = 'Z';
    Put32(b, 0x3C, PeAt);
    b.replace(PeAt, 4, std::string("PE\0\0", 4));
    // Sixteen directories of 8 bytes follow 96 or 112 bytes of other fields, which makes 224 or
    // 240. The section table begins right behind, so this size places it.
    uint16_t optionalSize = wide ? 240 : 224;
    Put16(b, PeAt + 4, wide ? 0x8664 : 0x14C);
    Put16(b, PeAt + 6, 1);
    Put16(b, PeAt + 20, optionalSize);
    size_t opt = PeAt + 24, dirs = opt + (wide ? 112 : 96);
    Put16(b, opt, wide ? 0x20B : 0x10B);
    Put32(b, dirs - 4, 16);
    Put32(b, dirs + 2 * 8, SectionRva);
    size_t section = opt + optionalSize;
    b.replace(section, 5, ".rsrc");

    std::string r;
    // Writes a resource directory: a 16-byte header with the entry count at 14, then 8 bytes for
    // each entry, an id and an offset from the start of the tree. The top bit of an offset marks a
    // subdirectory.
    auto directory = [&r](size_t at, std::vector<std::pair<uint32_t, uint32_t>> entries) {
        Put16(r, at + 14, static_cast<uint16_t>(entries.size()));
        for (size_t i = 0; i < entries.size(); ++i) {
            Put32(r, at + 16 + 8 * i, entries[i].first);
            Put32(r, at + 20 + 8 * i, entries[i].second);
        }
    };
    // The parts are packed end to end: two entries make the root 32 bytes long, so the next
    // directory is at 0x20; with one entry each the others end at 0x38 and 0x50, where the data
    // entry lies.
    directory(0x00, {{3, 0x80000020}, {16, 0x80000020}});
    directory(0x20, {{1, 0x80000038}});
    directory(0x38, {{0x409, 0x50}});
    const size_t info = 0x60;
    // Unlike the offsets in the tree this is an address in the mapped image: 0x1000 + 0x60 =
    // 0x1060.
    Put32(r, 0x50, SectionRva + info);
    Put32(r, 0x54, 92);
    Put16(r, info, 92);
    Put16(r, info + 2, 52);
    std::u16string key = u"VS_VERSION_INFO";
    // Fifteen characters of two bytes and a two-byte zero end 38 bytes into the block; the fixed
    // part is aligned to 40.
    for (size_t i = 0; i < key.size(); ++i) Put16(r, info + 6 + 2 * i, key[i]);
    Put32(r, info + 40, 0xFEEF04BD);
    Put32(r, info + 44, 0x00010000);
    Put32(r, info + 48, ms);
    Put32(r, info + 52, ls);
    Put32(r, info + 88, 0);  // the end of the fixed part

    Put32(b, section + 8, static_cast<uint32_t>(r.size()));
    Put32(b, section + 12, SectionRva);
    Put32(b, section + 16, static_cast<uint32_t>(r.size()));
    Put32(b, section + 20, RawAt);
    if (layout) *layout = {opt, section, RawAt + info};
    return b + r;
}

TEST(VpackPeVersion, ReadsTheFixedFileVersionOfBothImageWidths) {
    for (bool wide : {false, true}) {
        auto version = vpack::ReadPeVersion(PeImage(0x00020005, 0x00070009, wide));
        ASSERT_TRUE(version.has_value()) << (wide ? "PE32+" : "PE32");
        EXPECT_EQ(version->Low, 0x00070009u);
        EXPECT_EQ(version->High, 0x00020005u);
    }
    EXPECT_FALSE(vpack::ReadPeVersion("just some text, long enough to hold a DOS header if it were one........"));
}

TEST(VpackPeVersion, ATruncatedImageHasNoVersion) {
    std::string image = PeImage(1, 2, false);
    for (size_t length = 0; length < image.size(); ++length)
        EXPECT_FALSE(vpack::ReadPeVersion(std::string_view(image).substr(0, length))) << "cut at " << length;
}

TEST(VpackPeVersion, ADamagedImageHasNoVersion) {
    Layout at{};
    const std::string good = PeImage(1, 2, false, &at);
    const size_t resources = RawAt;
    const struct {
        const char* What;
        std::function<void(std::string&)> Damage;
    } cases[] = {
        {"PE signature", [](std::string& b) { b[PeAt + 1] = 'X'; }},
        {"header offset far away", [](std::string& b) { Put32(b, 0x3C, 0xFFFFFFF0); }},
        {"optional header magic", [&](std::string& b) { Put16(b, at.OptionalAt, 0x1234); }},
        {"two data directories", [&](std::string& b) { Put32(b, at.OptionalAt + 92, 2); }},
        {"65,535 sections", [](std::string& b) { Put16(b, PeAt + 6, 0xFFFF); }},
        {"resources outside every section", [&](std::string& b) { Put32(b, at.OptionalAt + 96 + 16, 0x9000); }},
        {"raw data beyond the file", [&](std::string& b) { Put32(b, at.SectionAt + 20, 0x7FFFFFF0); }},
        {"65,535 root entries", [&](std::string& b) { Put16(b, resources + 14, 0xFFFF); }},
        {"subdirectory offset wrapping around", [&](std::string& b) { Put32(b, resources + 28, 0xFFFFFFFF); }},
        {"language entry is a directory", [&](std::string& b) { Put32(b, resources + 0x38 + 20, 0x80000000); }},
        {"version data beyond the section", [&](std::string& b) { Put32(b, resources + 0x54, 0x10000); }},
        {"fixed part too short", [&](std::string& b) { Put16(b, at.VersionAt + 2, 20); }},
        {"wrong key", [&](std::string& b) { b[at.VersionAt + 6] = 'W'; }},
        {"wrong signature", [&](std::string& b) { Put32(b, at.VersionAt + 40, 0xFEEF04BE); }},
    };
    // Without this the damage cases could pass on an image that never had a version.
    ASSERT_TRUE(vpack::ReadPeVersion(good));
    for (const auto& c : cases) {
        std::string damaged = good;
        c.Damage(damaged);
        EXPECT_FALSE(vpack::ReadPeVersion(damaged)) << c.What;
    }
}

TEST(VpackPeVersion, FileFactsTakeTheVersionAndTheLocalWriteTime) {
    test_support::TempFolder folder{"cobble-vpack-"};
    EXPECT_EQ(vpack::ReadFileFacts(folder.Write("tool.exe", PeImage(0x00030001, 0x00000004, false))).Version.Low, 4u);
    EXPECT_FALSE(vpack::ReadFileFacts(folder.Write("notes.txt", "notes")).Version.HasVersion());

    std::tm local{};
    local.tm_year = 2024 - 1900;
    local.tm_mon = 4;
    local.tm_mday = 1;
    local.tm_hour = 13;
    local.tm_min = 45;
    local.tm_sec = 30;
    local.tm_isdst = -1;
    // Date: 2024 - 1980 = 44, month 5 and day 1 give 0x58A1. Time: 13, 45 and 30 / 2 = 15 give
    // 0x6DAF, as seconds are kept in steps of two.
    EXPECT_EQ(vpack::DosDateTimeOf(std::mktime(&local)), static_cast<int32_t>(0x58A16DAF));
    // 0x0021 is year 0, month 1, day 1: the earliest DOS date, 1 January 1980, with a time of
    // zero.
    EXPECT_EQ(vpack::DosDateTimeOf(0), 0x00210000);  // 1970 is before DOS dates begin
}

}  // namespace
#endif
