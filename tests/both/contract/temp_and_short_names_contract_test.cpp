// Temporary file names and short path names, in the sandbox and on Windows.
#include <gtest/gtest.h>

#include <cctype>

#include "base/ansi.h"

#include "tests/both/contract/contract_support.h"
#include "tests/support/fresh_host.h"

namespace {

using contract::CodeOf;
namespace code = platform::code;

class TempAndShortNamesContract : public ::testing::Test {
protected:
    std::unique_ptr<test_support::FreshHost> fresh = test_support::FreshHost::Create();
    platform::FileStore& files = fresh->host().Files;
};

// "vnt" + one to four hexadecimal digits + ".tmp", without regard to case.
bool LooksLikeTempName(const std::string& name) {
    // The bounds are 3 + 1 + 4 = 8 and 3 + 4 + 4 = 11 characters. The lower one also keeps the
    // subtractions below from wrapping around.
    if (name.size() < 8 || name.size() > 11 || name.compare(0, 3, "vnt") != 0) return false;
    if (name.compare(name.size() - 4, 4, ".tmp") != 0) return false;
    // Looks only at the characters between prefix and extension. The cast is needed because
    // isxdigit is undefined for negative char values.
    for (size_t i = 3; i < name.size() - 4; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(name[i]))) return false;
    return true;
}

TEST_F(TempAndShortNamesContract, TempFilesAreNewEmptyFilesInTheFolder) {
    std::string folder = fresh->PathOf("");
    folder.pop_back();  // without the trailing "\"
    // The folder is asked for with and without its trailing backslash; both must give a path with
    // exactly one.
    for (const std::string& asked : {folder, folder + "\\"}) {
        // Only the first three characters of the prefix may be used: "vntextra" must give a name
        // like "vnt1A.tmp", which the length check enforces.
        auto first = files.MakeTempFile(asked, "vntextra");
        auto second = files.MakeTempFile(asked, "vnt");
        ASSERT_TRUE(first && second);
        // The first file still exists when the second is asked for, so its name must not be given
        // out again.
        EXPECT_NE(*first, *second);
        for (const std::string& path : {*first, *second}) {
            // An ASSERT, because the substr below relies on this start.
            ASSERT_EQ(path.rfind(folder + "\\", 0), 0u) << path;
            EXPECT_TRUE(LooksLikeTempName(path.substr(folder.size() + 1))) << path;
            EXPECT_TRUE(files.FileExists(path));
            EXPECT_EQ(*files.Length(path), 0);
        }
    }
}

TEST_F(TempAndShortNamesContract, TempFilesNeedAnExistingFolder) {
    fresh->WriteFile(fresh->PathOf("file.txt"), "x");
    EXPECT_EQ(CodeOf(files.MakeTempFile(fresh->PathOf("missing"), "vnt")), code::Directory);
    // An existing file in place of the folder gives the same code as a missing folder.
    EXPECT_EQ(CodeOf(files.MakeTempFile(fresh->PathOf("file.txt"), "vnt")), code::Directory);
}

TEST_F(TempAndShortNamesContract, AShortPathNamesTheSameFile) {
    std::string path = fresh->PathOf("A long file name.text");
    fresh->WriteFile(path, "long");
    auto shortPath = files.ShortPath(path);
    ASSERT_TRUE(shortPath) << shortPath.error().Text;
    // The spelling of the short path is left open. Reading the content back through it shows that
    // it leads to the same file.
    auto file = files.OpenRead(*shortPath);
    ASSERT_TRUE(file);
    char bytes[4];
    ASSERT_TRUE(platform::ReadExact(**file, bytes, 4));
    EXPECT_EQ(std::string(bytes, 4), "long");
    EXPECT_EQ(CodeOf(files.ShortPath(fresh->PathOf("missing.txt"))), code::FileNotFound);
    // A missing parent folder gives FileNotFound here too, not a code of its own.
    EXPECT_EQ(CodeOf(files.ShortPath(fresh->PathOf("missing\\x.txt"))), code::FileNotFound);
}

// Without links on the way the final path is the path itself, as the
// system spells its names; a link's final path is shown by the uninstaller's
// tests (a host link in the sandbox, a Unix link in a Wine prefix).
TEST_F(TempAndShortNamesContract, AFinalPathWithoutLinksIsThePathItself) {
    std::string folder = fresh->PathOf("Plain Folder");
    ASSERT_TRUE(files.CreateFolder(folder));
    std::string path = folder + "\\file.txt";
    fresh->WriteFile(path, "x");
    for (const std::string& asked : {path, folder, fresh->PathOf("plain folder\\.\\FILE.TXT")}) {
        auto final = files.FinalPath(asked);
        ASSERT_TRUE(final) << asked << ": " << final.error().Text;
        EXPECT_TRUE(base::AnsiSameText(*final, asked == folder ? folder : path)) << *final;
    }
    EXPECT_EQ(*files.FinalPath(folder), folder);
    EXPECT_EQ(CodeOf(files.FinalPath(fresh->PathOf("missing.txt"))), code::FileNotFound);
    EXPECT_EQ(CodeOf(files.FinalPath(fresh->PathOf("missing\\x.txt"))), code::PathNotFound);
}

}  // namespace
