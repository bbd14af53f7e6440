// INI sections and strings (the "Rename" section of WININIT.INI), written and
// read as Windows' profile functions do it.
#include <gtest/gtest.h>

#include "tests/both/contract/contract_support.h"
#include "tests/support/fresh_host.h"

namespace {

using contract::CodeOf;
using namespace std::string_literals;

class IniContract : public ::testing::Test {
protected:
    // The file's bytes as they are, so that the tests also see line ends, spelling and order. A
    // file that cannot be opened gives a text that no expected content equals.
    std::string Text(const std::string& path) {
        auto file = files.OpenRead(path);
        if (!file) return "<missing>";
        std::string bytes(static_cast<size_t>(*(*file)->Size()), '\0');
        // A short read leaves zero bytes, which the comparison shows.
        (void)platform::ReadExact(**file, bytes.data(), static_cast<uint32_t>(bytes.size()));
        return bytes;
    }

    std::unique_ptr<test_support::FreshHost> fresh = test_support::FreshHost::Create();
    platform::FileStore& files = fresh->host().Files;
    std::string ini = fresh->PathOf("WININIT.INI");
};

TEST_F(IniContract, StringsAreAddedOrReplacedWithoutRegardToCase) {
    ASSERT_TRUE(files.WriteIniString(ini, "Rename", "NUL", "C:\\A.TXT"));
    EXPECT_EQ(Text(ini), "[Rename]\r\nNUL=C:\\A.TXT\r\n");
    ASSERT_TRUE(files.WriteIniString(ini, "Rename", "C:\\B.TXT", "C:\\C.TMP"));
    // Section and key differ in case from those on file: the value is replaced in place, and the
    // spelling and position of the first write stay.
    ASSERT_TRUE(files.WriteIniString(ini, "rename", "nul", "C:\\D.TXT"));
    ASSERT_TRUE(files.WriteIniString(ini, "Other", "k", "v"));
    EXPECT_EQ(Text(ini), "[Rename]\r\nNUL=C:\\D.TXT\r\nC:\\B.TXT=C:\\C.TMP\r\n[Other]\r\nk=v\r\n");
}

TEST_F(IniContract, SectionsAreReadAsZeroTerminatedLines) {
    fresh->WriteFile(ini, "[Rename]\r\nNUL=C:\\D.TXT\r\nC:\\B.TXT=C:\\C.TMP\r\n[Other]\r\nk=v\r\n");
    // The first line takes 12 characters and a zero, the second 17 and a zero, 31 in all. At most
    // capacity - 2 characters come back: 33 lets all 31 through, 32 gives 30 and loses the last
    // zero, and 20 gives 18, the first 13 and "C:\B.".
    struct Case {
        const char* section;
        uint32_t capacity;
        // A std::string made from literals with the s suffix, as the zeros between the lines would
        // end a plain C string.
        std::string lines;
    } cases[] = {
        {"rename", 64, "NUL=C:\\D.TXT\0C:\\B.TXT=C:\\C.TMP\0"s},
        {"Rename", 33, "NUL=C:\\D.TXT\0C:\\B.TXT=C:\\C.TMP\0"s},  // the 31 characters fit
        {"Rename", 32, "NUL=C:\\D.TXT\0C:\\B.TXT=C:\\C.TMP"s},    // filling the buffer exactly is too much
        {"Rename", 20, "NUL=C:\\D.TXT\0C:\\B."s},                 // cut at capacity - 2
        {"Missing", 64, ""},
    };
    for (const Case& c : cases) {
        auto lines = files.ReadIniSection(ini, c.section, c.capacity);
        ASSERT_TRUE(lines);
        EXPECT_EQ(*lines, c.lines) << c.section << " " << c.capacity;
    }
    // A missing file reads like a missing section: empty, and no error.
    EXPECT_EQ(*files.ReadIniSection(fresh->PathOf("none.ini"), "Rename", 64), "");
}

TEST_F(IniContract, ASectionIsReplacedWhole) {
    fresh->WriteFile(ini, "[Rename]\r\nNUL=C:\\D.TXT\r\n[Other]\r\nk=v\r\n");
    // The new content has the form in which sections are read, a zero after each line. The old
    // D.TXT line goes, while [Other] stays as it was.
    ASSERT_TRUE(files.WriteIniSection(ini, "Rename", "NUL=C:\\X\0C:\\Y=C:\\Z\0"s));
    EXPECT_EQ(Text(ini), "[Rename]\r\nNUL=C:\\X\r\nC:\\Y=C:\\Z\r\n[Other]\r\nk=v\r\n");
    std::string created = fresh->PathOf("new.ini");
    ASSERT_TRUE(files.WriteIniSection(created, "Rename", "NUL=C:\\X\0"s));
    EXPECT_EQ(Text(created), "[Rename]\r\nNUL=C:\\X\r\n");
}

TEST_F(IniContract, WritingNeedsTheFolder) {
    // A missing file is created on writing, as new.ini is above, but a missing folder is not.
    EXPECT_EQ(CodeOf(files.WriteIniString(fresh->PathOf("none\\w.ini"), "Rename", "NUL", "x")),
              platform::code::PathNotFound);
}

}  // namespace
