// What the sandbox adds to Windows' rules that the contract tests cannot show
// under Wine: the read-only attribute refusing writes (Wine, run as root,
// lets them through) and a disk that fills up.
#include <gtest/gtest.h>

#include "tests/support/scratch_sandbox.h"

namespace {

using platform::Disposition;
namespace code = platform::code;
namespace share = platform::share;

// Reduces a result to its error code, with 0 for success, so that one comparison checks both that
// a call failed and why. The value of a successful call is dropped.
template <class T>
uint32_t CodeOf(const platform::Result<T>& result) {
    return result ? 0 : result.error().Code;
}

class SandboxLimits : public ::testing::Test {
protected:
    test_support::ScratchSandbox sandbox;
    // A reference into the sandbox, so it has to be declared after it.
    platform::FileStore& files = sandbox->host().Files;
};

TEST_F(SandboxLimits, AReadOnlyFileRefusesEveryWrite) {
    sandbox.Write("C:\\data\\locked.txt", "locked");
    sandbox.Write("C:\\data\\other.txt", "other");
    ASSERT_TRUE(files.SetAttributes("C:\\data\\locked.txt", platform::attr::ReadOnly));
    // Refused whether the file would be emptied, as here, or only opened for writing, as in the
    // next call.
    EXPECT_EQ(CodeOf(files.OpenForWriting("C:\\data\\locked.txt", Disposition::CreateAlways, share::None)),
              code::AccessDenied);
    EXPECT_EQ(CodeOf(files.OpenForWriting("C:\\data\\locked.txt", Disposition::OpenExisting, share::Read)),
              code::AccessDenied);
    // For a copy or a move it is the target's attribute that counts: other.txt is writable, yet it
    // cannot replace the locked file, even with ReplaceExisting.
    EXPECT_EQ(CodeOf(files.Copy("C:\\data\\other.txt", "C:\\data\\locked.txt")), code::AccessDenied);
    EXPECT_EQ(CodeOf(files.Move("C:\\data\\other.txt", "C:\\data\\locked.txt", platform::move::ReplaceExisting)),
              code::AccessDenied);
    EXPECT_TRUE(files.OpenRead("C:\\data\\locked.txt"));
    // Moving the read-only file itself is allowed, as on Windows.
    EXPECT_TRUE(files.Move("C:\\data\\locked.txt", "C:\\data\\moved.txt", 0));
}

TEST_F(SandboxLimits, WritesBeyondTheDiskSizeFailWithDiskFull) {
    sandbox->Files().SetDiskLimit(1000);
    EXPECT_EQ(*files.FreeSpace("C:\\"), 1000u);
    auto file = files.OpenForWriting("C:\\big.bin", Disposition::CreateAlways, share::None);
    ASSERT_TRUE(file);
    // With a limit of 1000 the first block leaves 400 bytes free, so a second block of 600 cannot
    // fit.
    std::string block(600, 'x');
    ASSERT_TRUE(platform::WriteAll(**file, block));
    auto full = platform::WriteAll(**file, block);
    ASSERT_FALSE(full);
    EXPECT_EQ(full.error().Code, code::DiskFull);
    EXPECT_EQ(full.error().Text, "There is not enough space on the disk.");
    EXPECT_EQ(full.error().Path, "C:\\big.bin");
    // Rewriting bytes already there takes no more space.
    ASSERT_TRUE((*file)->Seek(0));
    EXPECT_TRUE(platform::WriteAll(**file, block));
    // Closes the file, which was opened with share::None, before it is copied and deleted by name.
    file->reset();
    // 1000 less the 600 of one block: the failed write took no space, and neither did writing over
    // the same bytes.
    EXPECT_EQ(*files.FreeSpace("C:\\"), 400u);
    // The copy would need 600 bytes of the 400 left.
    EXPECT_EQ(CodeOf(files.Copy("C:\\big.bin", "C:\\copy.bin")), code::DiskFull);
    ASSERT_TRUE(files.Delete("C:\\big.bin"));
    EXPECT_EQ(*files.FreeSpace("C:\\"), 1000u);
}

TEST_F(SandboxLimits, FilesWrittenFromOutsideCountAgainstTheDisk) {
    sandbox->Files().SetDiskLimit(100);
    // Leaves 10 of the 100 bytes, although this file was not written through the file store under
    // test.
    sandbox.Write("C:\\outside.bin", std::string(90, 'o'));
    auto file = files.OpenForWriting("C:\\inside.bin", Disposition::CreateAlways, share::None);
    ASSERT_TRUE(file);
    EXPECT_EQ(CodeOf(platform::WriteAll(**file, std::string(20, 'i'))), code::DiskFull);
    // Exactly the 10 bytes left: the disk may be filled to its limit, and the refused 20 bytes
    // before used up nothing.
    EXPECT_TRUE(platform::WriteAll(**file, std::string(10, 'i')));
}

TEST_F(SandboxLimits, DelayedOperationsAreListedInOrder) {
    namespace move = platform::move;
    // None of these files exists in the sandbox. A delayed move is accepted all the same and only
    // recorded.
    ASSERT_TRUE(files.Move("C:\\a.tmp", "C:\\a.dll", move::DelayUntilReboot));
    // No target means that the file is to be deleted at the restart; its entry keeps To empty.
    ASSERT_TRUE(files.Move("C:\\old.exe", std::nullopt, move::DelayUntilReboot));
    ASSERT_TRUE(files.Move("C:\\b.tmp", "C:\\b.dll", move::DelayUntilReboot | move::ReplaceExisting));
    const auto& pending = sandbox->Files().PendingOperations();
    ASSERT_EQ(pending.size(), 3u);
    EXPECT_EQ(pending[0].From, "C:\\a.tmp");
    EXPECT_EQ(pending[0].To, "C:\\a.dll");
    EXPECT_FALSE(pending[0].ReplaceExisting);
    EXPECT_EQ(pending[1].To, std::nullopt);
    EXPECT_TRUE(pending[2].ReplaceExisting);
}

TEST_F(SandboxLimits, VersionsComeFromTheReaderItIsGiven) {
    sandbox.Write("C:\\lib.dll", "MZ...");
    // Until a reader is set, an existing file counts as one without version data, which is an
    // error and not a version of zero.
    EXPECT_EQ(CodeOf(files.FileVersion("C:\\lib.dll")), code::ResourceDataNotFound);
    sandbox->Files().SetVersionReader(
        [](const std::filesystem::path& host) -> std::optional<platform::FixedFileVersion> {
            // The reader gets the file's path on the host, with the name as it was created: the
            // call below asks for LIB.DLL, yet lib.dll arrives here.
            if (host.filename() != "lib.dll") return std::nullopt;
            return platform::FixedFileVersion{0x00020000, 0x00000003};
        });
    auto version = files.FileVersion("C:\\LIB.DLL");
    ASSERT_TRUE(version);
    EXPECT_EQ(version->Ms, 0x00020000u);
    EXPECT_EQ(version->Ls, 3u);
}

}  // namespace
