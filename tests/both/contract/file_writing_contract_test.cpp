// Files created and written, their lengths and dates, in the sandbox and on Windows.
#include <gtest/gtest.h>

#include "tests/both/contract/contract_support.h"
#include "tests/support/fresh_host.h"

namespace {

using contract::CodeOf;
using platform::Disposition;
namespace code = platform::code;
namespace share = platform::share;

// Writes files through a FileStore under each disposition and checks content, length, date and
// error code afterwards. Writers sit in inner scopes, so that they are closed before ReadBack
// opens the same path; one opened with share::None would otherwise refuse the reader. Dates are
// set and compared as 32-bit DOS values, either by path or on the open file. The refusal tests run
// through small tables and also check that the error names the path asked for.
class FileWritingContract : public ::testing::Test {
protected:
    // Failures come back as text in angle brackets, so that the comparison in the test fails and
    // prints the reason.
    std::string ReadBack(const std::string& path) {
        auto file = files.OpenRead(path);
        if (!file) return "<" + file.error().Text + ">";
        std::string bytes(static_cast<size_t>(*(*file)->Size()), '\0');
        if (!platform::ReadExact(**file, bytes.data(), static_cast<uint32_t>(bytes.size()))) return "<short>";
        return bytes;
    }

    std::unique_ptr<test_support::FreshHost> fresh = test_support::FreshHost::Create();
    platform::FileStore& files = fresh->host().Files;
};

TEST_F(FileWritingContract, CreateAlwaysTruncatesAndOpenExistingKeepsTheContent) {
    std::string path = fresh->PathOf("data.bin");
    fresh->WriteFile(path, "old content");
    {
        auto file = files.OpenForWriting(path, Disposition::CreateAlways, share::None);
        ASSERT_TRUE(file) << file.error().Text;
        // The 11 bytes of "old content" are gone on opening, before anything is written.
        EXPECT_EQ(*(*file)->Size(), 0);
        ASSERT_TRUE(platform::WriteAll(**file, "new"));
    }
    EXPECT_EQ(ReadBack(path), "new");
    {
        auto file = files.OpenForWriting(path, Disposition::OpenExisting, share::Read);
        ASSERT_TRUE(file);
        // Opening leaves the position at the start. Seeking past the three bytes of "new" makes
        // "er" an addition, giving "newer"; without it the result would be "erw".
        ASSERT_TRUE((*file)->Seek(3));
        ASSERT_TRUE(platform::WriteAll(**file, "er"));
        // Reading and writing share one position, which stands at 5 after the write.
        ASSERT_TRUE((*file)->Seek(0));
        char first[5] = {};
        ASSERT_TRUE(platform::ReadExact(**file, first, 5));
        EXPECT_EQ(std::string(first, 5), "newer");
    }
    EXPECT_EQ(*files.Length(path), 5);
}

// CreateNew makes a file only where nothing has the name: what is there
// already, file or folder, stays as it was.
TEST_F(FileWritingContract, CreateNewMakesOnlyAFileThatDoesNotExistYet) {
    std::string path = fresh->PathOf("fresh.bin");
    {
        auto file = files.OpenForWriting(path, Disposition::CreateNew, share::None);
        ASSERT_TRUE(file) << file.error().Text;
        EXPECT_EQ(*(*file)->Size(), 0);
        ASSERT_TRUE(platform::WriteAll(**file, "first"));
        // Set after the write, and expected to survive both the closing of the file and the
        // reading below.
        ASSERT_TRUE((*file)->SetDosDateTime(0x585D63C3));
    }
    EXPECT_EQ(ReadBack(path), "first");
    EXPECT_EQ(*files.DosDateTime(path), 0x585D63C3u);

    fresh->MakeFolder(fresh->PathOf("folder"));
    // The name in capitals is refused like the original, so case does not count. A folder of that
    // name also gives FileExists, where the other dispositions give AccessDenied.
    struct Case {
        std::string path;
        uint32_t code;
    } cases[] = {
        {path, code::FileExists},
        {fresh->PathOf("FRESH.BIN"), code::FileExists},
        {fresh->PathOf("folder"), code::FileExists},
        {fresh->PathOf("missing\\new.bin"), code::PathNotFound},
    };
    for (const Case& c : cases) {
        auto file = files.OpenForWriting(c.path, Disposition::CreateNew, share::None);
        EXPECT_EQ(CodeOf(file), c.code) << c.path;
        // Only a failed result holds an error; the check is needed because EXPECT carries on after
        // a mismatch.
        if (!file) {
            EXPECT_EQ(file.error().Path, c.path);
        }
    }
    // Two of the refused attempts named this file, and neither may have emptied it.
    EXPECT_EQ(ReadBack(path), "first");
    EXPECT_TRUE(*files.GetAttributes(fresh->PathOf("folder")) & platform::attr::Directory);
}

TEST_F(FileWritingContract, OpeningForWritingTellsWhyItCannot) {
    fresh->MakeFolder(fresh->PathOf("folder"));
    // CreateAlways can make a missing file but not a missing folder, and OpenExisting makes
    // neither. A folder is refused under both.
    struct Case {
        std::string path;
        Disposition disposition;
        uint32_t code;
    } cases[] = {
        {fresh->PathOf("missing\\new.bin"), Disposition::CreateAlways, code::PathNotFound},
        {fresh->PathOf("missing.bin"), Disposition::OpenExisting, code::FileNotFound},
        {fresh->PathOf("folder"), Disposition::CreateAlways, code::AccessDenied},
        {fresh->PathOf("folder"), Disposition::OpenExisting, code::AccessDenied},
    };
    for (const Case& c : cases) {
        auto file = files.OpenForWriting(c.path, c.disposition, share::None);
        EXPECT_EQ(CodeOf(file), c.code) << c.path;
        if (!file) {
            EXPECT_EQ(file.error().Path, c.path);
        }
    }
}

TEST_F(FileWritingContract, DatesRoundTripAsDosDateTimes) {
    std::string path = fresh->PathOf("dated.bin");
    fresh->WriteFile(path, "x");
    // The high word is the date, the low word the time: 0x0021 is day 1 and month 1 of year 0,
    // counted from 1980, the earliest date the format holds.
    const uint32_t dates[] = {0x5A2B6C3D, 0x585D63C3, 0x00210000};  // 2025, 2024-02-29, 1980-01-01
    for (uint32_t date : dates) {
        ASSERT_TRUE(files.SetDosDateTime(path, date)) << std::hex << date;
        EXPECT_EQ(*files.DosDateTime(path), date) << std::hex << date;
    }
    {
        auto file = files.OpenForWriting(path, Disposition::OpenExisting, share::None);
        ASSERT_TRUE(file);
        ASSERT_TRUE(platform::WriteAll(**file, "written, then dated"));
        // The date comes last because writing sets the modification time to now.
        ASSERT_TRUE((*file)->SetDosDateTime(0x4B2A5000));
    }
    EXPECT_EQ(*files.DosDateTime(path), 0x4B2A5000u);
    EXPECT_EQ(CodeOf(files.DosDateTime(fresh->PathOf("none.bin"))), code::FileNotFound);
}

TEST_F(FileWritingContract, CopyReplacesAndKeepsTheDate) {
    std::string from = fresh->PathOf("from.bin"), to = fresh->PathOf("to.bin");
    fresh->WriteFile(from, "source bytes");
    fresh->WriteFile(to, "old");
    ASSERT_TRUE(files.SetDosDateTime(from, 0x5A2B6C3D));
    ASSERT_TRUE(files.Copy(from, to));
    EXPECT_EQ(ReadBack(to), "source bytes");
    // The target takes the source's date, not the time of copying.
    EXPECT_EQ(*files.DosDateTime(to), 0x5A2B6C3Du);
}

TEST_F(FileWritingContract, LengthOfFilesOnly) {
    fresh->WriteFile(fresh->PathOf("seven.bin"), "1234567");
    fresh->MakeFolder(fresh->PathOf("folder"));
    EXPECT_EQ(*files.Length(fresh->PathOf("seven.bin")), 7);
    EXPECT_EQ(CodeOf(files.Length(fresh->PathOf("nothing.bin"))), code::FileNotFound);
    // A folder is refused rather than given a length of 0.
    EXPECT_EQ(CodeOf(files.Length(fresh->PathOf("folder"))), code::AccessDenied);
}

}  // namespace
