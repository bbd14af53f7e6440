// Version resources and free disk space, in the sandbox and on Windows.
#include <gtest/gtest.h>

#include "tests/both/contract/contract_support.h"
#include "tests/support/fresh_host.h"

namespace {

using contract::CodeOf;
namespace code = platform::code;

// Asks a FileStore for versions and free space and compares the answers by code, each test on the
// new host its fixture creates.
class FileQueriesContract : public ::testing::Test {
protected:
    std::unique_ptr<test_support::FreshHost> fresh = test_support::FreshHost::Create();
    platform::FileStore& files = fresh->host().Files;
};

TEST_F(FileQueriesContract, AFileWithoutResourcesHasNoVersion) {
    fresh->WriteFile(fresh->PathOf("notes.txt"), "just text, no program");
    EXPECT_EQ(CodeOf(files.FileVersion(fresh->PathOf("notes.txt"))), code::ResourceDataNotFound);
    // A missing file is told apart from one that is there but has no version resource.
    EXPECT_EQ(CodeOf(files.FileVersion(fresh->PathOf("missing.dll"))), code::FileNotFound);
}

TEST_F(FileQueriesContract, FreeSpaceOfExistingDrivesAndFolders) {
    auto root = files.FreeSpace("C:\\");
    ASSERT_TRUE(root) << root.error().Text;
    EXPECT_GT(*root, 0u);
    EXPECT_TRUE(files.FreeSpace(fresh->PathOf("")));
    // A missing folder gives FileNotFound, a missing drive PathNotFound; the test needs Q: to be
    // unused.
    EXPECT_EQ(CodeOf(files.FreeSpace(fresh->PathOf("missing\\"))), code::FileNotFound);
    EXPECT_EQ(CodeOf(files.FreeSpace("Q:\\")), code::PathNotFound);
}

}  // namespace
