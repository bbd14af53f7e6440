// The file checks of `vpack dump` agree with the installer: a block of length
// 0 is an empty file, and a sound zlib stream that holds other data than the
// file table says fails its check.
#ifdef COBBLE_HAVE_VPACK
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "base/le_bytes.h"
#include "tests/support/temp_folder.h"
#include "tools/vpack/commands.h"
#include "tools/vpack/dump.h"

namespace {

void PutLe32(std::string& bytes, size_t at, uint32_t value) { base::StoreLe32(&bytes[at], value); }

std::string ReadHostFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class DumpChecks : public ::testing::Test {
protected:
    test_support::TempFolder folder{"cobble-vpack-"};
    std::string package = folder / "setup.exe";

    void SetUp() override {
        folder.Write("empty.txt", "");
        folder.Write("u.exe", "uninstaller");
        std::string manifest = folder.Write("m.toml", R"(
[package]
uninstaller = "u.exe"
[product]
name = "Empty"
release_date = 45000
[folders]
app = "%PROGRAMFILES%\\Empty"
[[components]]
name = "All"
[[components.folders]]
name = "%APPFOLDER%"
entries = [{ file = "empty.txt" }]
)");
        std::ostringstream out, err;
        ASSERT_EQ(vpack::RunVpack({"build", manifest, "-o", package, "--no-bootstrap"}, out, err), 0) << err.str();
    }
    // Rewrites the data block of file 0 as a length of 0 and nothing behind it.
    void StoreFirstFileAsEmptyBlock() {
        vpack::DumpedPackage before = vpack::ReadPackageForDump(package, false);
        std::string bytes = ReadHostFile(package);
        PutLe32(bytes, static_cast<size_t>(before.Contents.Files.FileDataPos[0]), 0);
        folder.Write("setup.exe", bytes);
    }
};

TEST_F(DumpChecks, ABlockOfLengthZeroIsAnEmptyFile) {
    StoreFirstFileAsEmptyBlock();
    vpack::DumpedPackage dumped = vpack::ReadPackageForDump(package, true);
    ASSERT_EQ(dumped.Checks.size(), 2u);
    EXPECT_TRUE(dumped.Checks[0].Stored);
    EXPECT_EQ(dumped.Checks[0].Problem, "");
    EXPECT_EQ(dumped.FailedChecks(), 0u);
}

TEST_F(DumpChecks, AnEmptyBlockForAFileWithDataFailsItsCheck) {
    vpack::DumpedPackage before = vpack::ReadPackageForDump(package, false);
    std::string bytes = ReadHostFile(package);
    PutLe32(bytes, static_cast<size_t>(before.Contents.Files.FileDataPos[1]), 0);  // the uninstaller
    folder.Write("setup.exe", bytes);
    vpack::DumpedPackage dumped = vpack::ReadPackageForDump(package, true);
    ASSERT_EQ(dumped.Checks.size(), 2u);
    EXPECT_EQ(dumped.Checks[1].Problem, "holds 0 bytes, not 11");
}

}  // namespace
#endif
