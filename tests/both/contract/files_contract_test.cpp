// The file operations behave alike in the sandbox and on Windows.
#include <gtest/gtest.h>

#include "tests/support/fresh_host.h"

namespace {

using platform::code::AccessDenied;
using platform::code::FileNotFound;
using platform::code::HandleEof;
using platform::code::PathNotFound;

// Reads files through the FileSystem interface and checks errors, existence, positions and
// sharing. Each test writes its files through the fresh host and then opens them through files, so
// the two must see the same content. Failed calls are compared by code, and successful ones by the
// bytes they deliver.
class FilesContract : public ::testing::Test {
protected:
    std::unique_ptr<test_support::FreshHost> fresh = test_support::FreshHost::Create();
    platform::FileSystem& files = fresh->host().Files;
};

TEST_F(FilesContract, OpenReadTellsWhatIsMissing) {
    fresh->MakeFolder(fresh->PathOf("folder"));
    // A missing file, a missing parent folder and a folder in place of a file each have their own
    // code.
    struct Case {
        std::string path;
        uint32_t code;
    } cases[] = {
        {fresh->PathOf("missing.bin"), FileNotFound},
        {fresh->PathOf("no-such-folder\\file.bin"), PathNotFound},
        {fresh->PathOf("folder"), AccessDenied},
    };
    for (const Case& c : cases) {
        auto opened = files.OpenRead(c.path);
        ASSERT_FALSE(opened) << c.path;
        EXPECT_EQ(opened.error().Code, c.code) << c.path;
        EXPECT_EQ(opened.error().Path, c.path);
        EXPECT_FALSE(opened.error().Text.empty());
    }
}

// FileExists says no to a folder, so its presence is shown through GetAttributes and the Directory
// bit.
TEST_F(FilesContract, ExistsCountsFilesOnlyWithoutRegardToCase) {
    fresh->MakeFolder(fresh->PathOf("folder"));
    fresh->WriteFile(fresh->PathOf("Data.bin"), "x");
    EXPECT_TRUE(files.FileExists(fresh->PathOf("Data.bin")));
    EXPECT_TRUE(files.FileExists(fresh->PathOf("DATA.BIN")));
    EXPECT_FALSE(files.FileExists(fresh->PathOf("folder")));
    EXPECT_FALSE(files.FileExists(fresh->PathOf("other.bin")));
    auto bits = files.GetAttributes(fresh->PathOf("folder"));
    ASSERT_TRUE(bits);
    EXPECT_TRUE(*bits & platform::attr::Directory);
    auto fileBits = files.GetAttributes(fresh->PathOf("data.bin"));
    ASSERT_TRUE(fileBits);
    EXPECT_FALSE(*fileBits & platform::attr::Directory);
    EXPECT_EQ(files.GetAttributes(fresh->PathOf("other.bin")).error().Code, FileNotFound);
}

TEST_F(FilesContract, ReadsSeeksAndReportsTheEnd) {
    fresh->WriteFile(fresh->PathOf("ten.bin"), "0123456789");
    auto file = files.OpenRead(fresh->PathOf("ten.bin"));
    ASSERT_TRUE(file);
    platform::File& f = **file;
    EXPECT_EQ(*f.Size(), 10);
    ASSERT_TRUE(f.Seek(7));
    EXPECT_EQ(*f.Position(), 7);
    char buffer[8] = {};
    // From position 7 of 10 only three bytes are left, so a request for eight gives 3. The next
    // read gives 0, which is the end and not an error.
    EXPECT_EQ(*f.Read(buffer, 8), 3u);
    EXPECT_EQ(std::string(buffer, 3), "789");
    EXPECT_EQ(*f.Read(buffer, 8), 0u);
    ASSERT_TRUE(f.Seek(5));
    // Unlike Read, ReadExact fails when it cannot fill the request: five bytes are left and six
    // are asked for.
    auto exact = platform::ReadExact(f, buffer, 6);
    ASSERT_FALSE(exact);
    EXPECT_EQ(exact.error().Code, HandleEof);
    // Seeking past the end is allowed; only the read shows that nothing is there.
    ASSERT_TRUE(f.Seek(100));
    EXPECT_EQ(*f.Read(buffer, 1), 0u);
}

TEST_F(FilesContract, AnOpenFileCanStillBeReadAndWrittenByOthers) {
    std::string path = fresh->PathOf("shared.bin");
    fresh->WriteFile(path, "before");
    auto first = files.OpenRead(path);
    ASSERT_TRUE(first);
    auto second = files.OpenRead(path);
    ASSERT_TRUE(second);
    // Written while both readers are open. The new text has six bytes like the old, and second,
    // which has read nothing yet, must deliver it.
    fresh->WriteFile(path, "after!");
    char buffer[6];
    ASSERT_TRUE(platform::ReadExact(**second, buffer, 6));
    EXPECT_EQ(std::string(buffer, 6), "after!");
}

}  // namespace
