// Every reader of packages and logs sees files through platform::FileSystem.
// Its implementations answer alike: the host's (the sandbox in native
// builds, Win32 under Wine), the tests' in-memory one and, natively, vpack's
// over the Linux file system.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/fresh_host.h"
#include "tests/support/memory_files.h"

#ifdef COBBLE_HAVE_VPACK
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "tests/support/temp_folder.h"
#include "tools/vpack/host_files.h"
#endif

namespace {

using platform::code::AccessDenied;
using platform::code::FileNotFound;
using platform::code::HandleEof;
using platform::code::PathNotFound;

// One implementation with what a test needs to set it up from outside.
class ReadSide {
public:
    // The fixture owns each side through a unique_ptr to this base, so the destructor must be
    // virtual for the derived members to be released.
    virtual ~ReadSide() = default;
    // The reference must stay valid as long as the side lives: the fixture asks once and keeps it.
    virtual platform::FileSystem& Files() = 0;
    // The path of `name` (parts separated by backslashes) in a scratch place.
    virtual std::string PathOf(const std::string& name) = 0;
    // Writes or replaces a file, as another program would.
    virtual void Put(const std::string& path, std::string_view bytes) = 0;
    // False where the implementation knows files only.
    virtual bool HasFolders() const { return true; }
    // May do nothing where HasFolders() is false. A test may therefore call it on each side, but
    // must ask HasFolders() before it expects a folder to be there.
    virtual void MakeFolder(const std::string& path) = 0;
    // True where names match without regard to case, as on Windows.
    virtual bool IgnoresCase() const { return true; }
};

class HostSide : public ReadSide {
public:
    platform::FileSystem& Files() override { return fresh_->host().Files; }
    std::string PathOf(const std::string& name) override { return fresh_->PathOf(name); }
    void Put(const std::string& path, std::string_view bytes) override { fresh_->WriteFile(path, bytes); }
    void MakeFolder(const std::string& path) override { fresh_->MakeFolder(path); }

private:
    std::unique_ptr<test_support::FreshHost> fresh_ = test_support::FreshHost::Create();
};

// Paths here are only names under a made-up prefix; nothing has to exist before Put.
class MemorySide : public ReadSide {
public:
    platform::FileSystem& Files() override { return files_; }
    std::string PathOf(const std::string& name) override { return "C:\\memory\\" + name; }
    void Put(const std::string& path, std::string_view bytes) override { files_.Put(path, std::string(bytes)); }
    bool HasFolders() const override { return false; }
    void MakeFolder(const std::string&) override {}

private:
    test_support::MemoryFileSystem files_;
};

#ifdef COBBLE_HAVE_VPACK
class VpackSide : public ReadSide {
public:
    platform::FileSystem& Files() override { return files_; }
    std::string PathOf(const std::string& name) override {
        // The tests write names with backslashes, which on Linux are ordinary characters. Without
        // the change "no-such-folder\file.bin" would be one missing file in the scratch folder,
        // not a file in a missing folder, and the PathNotFound case would test something else.
        std::string relative = name;
        std::replace(relative.begin(), relative.end(), '\\', '/');
        return folder_ / relative;
    }
    void Put(const std::string& path, std::string_view bytes) override {
        // The stream is a temporary, so it is flushed and closed at the end of the statement and
        // the bytes are there for the next read. Opening it truncates the existing file in place
        // instead of making a new one, so a reader that already has the file open sees the new
        // content.
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    void MakeFolder(const std::string& path) override { std::filesystem::create_directories(path); }
    bool IgnoresCase() const override { return false; }  // Linux names, as vpack is given them

private:
    test_support::TempFolder folder_{"cobble-read-side-"};
    vpack::HostFileSystem files_;
};
#endif

// Holds a factory, not a finished side, so each test builds its own and finds no files left by
// another.
struct SideMaker {
    const char* Name;
    std::function<std::unique_ptr<ReadSide>()> Make;
};

// Test names and failures name the implementation, not its bytes.
void PrintTo(const SideMaker& side, std::ostream* out) { *out << side.Name; }

class ReadSideContract : public ::testing::TestWithParam<SideMaker> {
protected:
    // Must be declared before `files`: members are initialised in order of declaration, and
    // `files` is taken from it.
    std::unique_ptr<ReadSide> side = GetParam().Make();
    platform::FileSystem& files = side->Files();
};

TEST_P(ReadSideContract, OpenReadTellsWhatIsMissing) {
    struct Case {
        std::string path;
        uint32_t code;
        // Set for the cases that only make sense with folders. The in-memory side skips them and
        // checks the missing file alone.
        bool needsFolders;
    } cases[] = {
        {side->PathOf("missing.bin"), FileNotFound, false},
        {side->PathOf("no-such-folder\\file.bin"), PathNotFound, true},
        {side->PathOf("folder"), AccessDenied, true},
    };
    // Made after the table is filled, which is early enough: PathOf only builds the text, and the
    // first open comes in the loop.
    side->MakeFolder(side->PathOf("folder"));
    for (const Case& c : cases) {
        if (c.needsFolders && !side->HasFolders()) continue;
        auto opened = files.OpenRead(c.path);
        ASSERT_FALSE(opened) << c.path;
        EXPECT_EQ(opened.error().Code, c.code) << c.path;
        // The error carries the path exactly as the caller gave it, not a converted or completed
        // form.
        EXPECT_EQ(opened.error().Path, c.path);
        EXPECT_FALSE(opened.error().Text.empty());
    }
}

TEST_P(ReadSideContract, ExistsCountsFilesOnly) {
    side->Put(side->PathOf("Data.bin"), "x");
    EXPECT_TRUE(files.FileExists(side->PathOf("Data.bin")));
    // One check for both kinds of side: the other spelling must be found where case is ignored and
    // must not be found where it counts.
    EXPECT_EQ(files.FileExists(side->PathOf("DATA.BIN")), side->IgnoresCase());
    EXPECT_FALSE(files.FileExists(side->PathOf("other.bin")));
    auto fileBits = files.GetAttributes(side->PathOf("Data.bin"));
    ASSERT_TRUE(fileBits);
    EXPECT_FALSE(*fileBits & platform::attr::Directory);
    EXPECT_EQ(files.GetAttributes(side->PathOf("other.bin")).error().Code, FileNotFound);
    // What follows needs a folder, so a side that knows files only is done here.
    if (!side->HasFolders()) return;
    side->MakeFolder(side->PathOf("folder"));
    EXPECT_FALSE(files.FileExists(side->PathOf("folder")));
    auto bits = files.GetAttributes(side->PathOf("folder"));
    ASSERT_TRUE(bits);
    EXPECT_TRUE(*bits & platform::attr::Directory);
}

TEST_P(ReadSideContract, ReadsSeeksAndReportsTheEnd) {
    side->Put(side->PathOf("ten.bin"), "0123456789");
    auto file = files.OpenRead(side->PathOf("ten.bin"));
    ASSERT_TRUE(file);
    platform::File& f = **file;
    EXPECT_EQ(*f.Size(), 10);
    EXPECT_EQ(f.Path(), side->PathOf("ten.bin"));
    // From position 7 of 10 bytes, a read of 8 gives the 3 that are left. The read after it gives
    // 0 and still succeeds: the end of the file is a count, not an error.
    ASSERT_TRUE(f.Seek(7));
    EXPECT_EQ(*f.Position(), 7);
    char buffer[8] = {};
    EXPECT_EQ(*f.Read(buffer, 8), 3u);
    EXPECT_EQ(std::string(buffer, 3), "789");
    EXPECT_EQ(*f.Read(buffer, 8), 0u);
    ASSERT_TRUE(f.Seek(5));
    // Five bytes are left after position 5 and six are asked for. Unlike Read, ReadExact turns the
    // short count into an error.
    auto exact = platform::ReadExact(f, buffer, 6);
    ASSERT_FALSE(exact);
    EXPECT_EQ(exact.error().Code, HandleEof);
    // Seeking past the end is allowed; only the read that follows shows that nothing is there.
    ASSERT_TRUE(f.Seek(100));
    EXPECT_EQ(*f.Read(buffer, 1), 0u);
}

TEST_P(ReadSideContract, AnOpenFileCanStillBeReadAndWrittenByOthers) {
    std::string path = side->PathOf("shared.bin");
    side->Put(path, "before");
    auto first = files.OpenRead(path);
    ASSERT_TRUE(first);
    auto second = files.OpenRead(path);
    ASSERT_TRUE(second);
    // Both readers are still open here, so the write fails if either of them locks others out. The
    // new text has six bytes like the old one, so the ReadExact below can be filled.
    side->Put(path, "after!");
    char buffer[6];
    // The second reader has read nothing yet and so starts at position 0. It must deliver the new
    // bytes, not a copy taken when it was opened.
    ASSERT_TRUE(platform::ReadExact(**second, buffer, 6));
    EXPECT_EQ(std::string(buffer, 6), "after!");
}

template <class Side>
SideMaker MakerOf(const char* name) {
    // The lambda converts to the base pointer, so makers for different sides fit the one
    // std::function type.
    return {name, [] { return std::unique_ptr<ReadSide>(std::make_unique<Side>()); }};
}

std::vector<SideMaker> Implementations() {
    std::vector<SideMaker> sides = {MakerOf<HostSide>("Host"), MakerOf<MemorySide>("Memory")};
#ifdef COBBLE_HAVE_VPACK
    sides.push_back(MakerOf<VpackSide>("Vpack"));
#endif
    return sides;
}

// The maker's name becomes the last part of the test name. GoogleTest accepts only letters, digits
// and underscores there, and each name must be unique.
INSTANTIATE_TEST_SUITE_P(Implementations, ReadSideContract, ::testing::ValuesIn(Implementations()),
                         [](const ::testing::TestParamInfo<SideMaker>& info) { return std::string(info.param.Name); });

}  // namespace
