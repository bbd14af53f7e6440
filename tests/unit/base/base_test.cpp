/*
 * Checks small base helpers against fixed inputs and expected values: ANSI case folding, CRC-32,
 * packed DOS dates, text formatting, line splitting and a bounds-checked little-endian reader. The
 * tests share no state and can run in any order. Within the reader test the order of calls
 * matters, because each read continues where the last one stopped.
 */
#include <gtest/gtest.h>

#include "base/ansi.h"
#include "base/crc32.h"
#include "base/dos_time.h"
#include "base/errors.h"
#include "base/format.h"
#include "base/lereader.h"
#include "base/lines.h"

namespace {

TEST(AnsiCase, FoldsAsciiAndWestern1252Letters) {
    EXPECT_EQ(base::AnsiUpperCase("%appfolder%\\bin"), "%APPFOLDER%\\BIN");
    // In Windows-1252 the capital of 0xFF is 0x9F, so the fixed distance of 0x20 that takes 0xE9
    // to 0xC9 does not work for it.
    EXPECT_EQ(base::AnsiUpperCase("\xE9t\xE9 \xFF"), "\xC9T\xC9 \x9F");
    EXPECT_EQ(base::AnsiLowerCase("\xC9T\xC9 \xD7"), "\xE9t\xE9 \xD7");  // 0xD7 (multiplication) has no case
    EXPECT_TRUE(base::AnsiSameText("HKEY_LOCAL_MACHINE", "hkey_local_machine"));
    EXPECT_FALSE(base::AnsiSameText("abc", "abcd"));
    EXPECT_LT(base::AnsiCompareText("abc", "ABD"), 0);
    EXPECT_GT(base::AnsiCompareText("b", "A"), 0);
}

TEST(Crc32, StandardCheckValueAndChaining) {
    const char* text = "123456789";
    EXPECT_EQ(base::UpdateCrc32(0, text, 9), 0xCBF43926u);
    // The result for the first 4 bytes is passed on unchanged as the start value for the other 5,
    // so a caller can feed data in pieces.
    uint32_t chained = base::UpdateCrc32(base::UpdateCrc32(0, text, 4), text + 4, 5);
    EXPECT_EQ(chained, 0xCBF43926u);
    EXPECT_EQ(base::UpdateCrc32(0, text, 0), 0u);
}

TEST(DosDateTime, PacksAndUnpacks) {
    base::DateTimeParts t{2024, 2, 29, 23, 59, 58};
    uint32_t packed = base::PackDosDateTime(t);
    // Years count from 1980, so 2024 is stored as 44.
    EXPECT_EQ(packed >> 16, (44u << 9) | (2u << 5) | 29u);
    // Seconds are stored halved, 58 as 29, so an odd second would not survive the round trip.
    EXPECT_EQ(packed & 0xFFFF, (23u << 11) | (59u << 5) | 29u);
    auto back = base::UnpackDosDateTime(packed);
    EXPECT_EQ(back.Year, 2024);
    EXPECT_EQ(back.Second, 58);
}

TEST(Format, SupportsTheTextTableSubset) {
    EXPECT_EQ(base::Format("Disk %d of %s", {7LL, std::string("Demo")}), "Disk 7 of Demo");
    EXPECT_EQ(base::Format("%.2f MB, 100%%", {3.14159}), "3.14 MB, 100%");
    EXPECT_EQ(base::Format("no arguments", {}), "no arguments");
    EXPECT_THROW(base::Format("%d", {}), base::Exception);
    EXPECT_THROW(base::Format("%d", {std::string("x")}), base::Exception);
    EXPECT_THROW(base::Format("trailing %", {}), base::Exception);
}

TEST(SplitLines, CutsAtEveryKindOfLineEnd) {
    using V = std::vector<std::string>;
    EXPECT_EQ(base::SplitLines("a\r\nb\rc\nd"), (V{"a", "b", "c", "d"}));
    EXPECT_EQ(base::SplitLines("a\r\nb\r\n"), (V{"a", "b"}));
    EXPECT_EQ(base::SplitLines("a\r\n\r\nc"), (V{"a", "", "c"}));
    // The explicit length of 7 keeps the NUL inside the string; splitting stops there, so "c" and
    // "d" are dropped.
    EXPECT_EQ(base::SplitLines(std::string("a\nb\0c\nd", 7)), (V{"a", "b"}));
    EXPECT_EQ(base::SplitLines(""), V{});
    EXPECT_EQ(base::SplitLines("\n"), V{""});
}

TEST(LeReader, ReadsLittleEndianAndRefusesToRunPastTheEnd) {
    std::string data("\x01\x02\x03\x04\x05\x06\x07hi\x0Ctail", 14);
    base::LeReader in(data, "the test data");
    EXPECT_EQ(in.U8(), 1);
    EXPECT_EQ(in.U16(), 0x0302);
    EXPECT_EQ(in.U32(), 0x07060504u);
    EXPECT_EQ(in.Bytes(2), "hi");
    // The form feed directly follows "hi", so the field is empty. The mark itself is consumed too:
    // 10 of the 14 bytes are gone and 4 remain.
    EXPECT_EQ(in.UpTo('\f'), "");
    EXPECT_EQ(in.Remaining(), 4u);
    try {
        // This read uses up the last four bytes exactly; the next one finds nothing left and has
        // to throw.
        in.U32();
        in.U8();
        FAIL() << "read past the end";
    } catch (const base::EDamagedPackage& e) {
        EXPECT_NE(std::string(e.what()).find("the test data"), std::string::npos);
    }
    base::LeReader noMark("abc", "the fields");
    EXPECT_THROW(noMark.UpTo('\f'), base::EDamagedPackage);
}

}  // namespace
