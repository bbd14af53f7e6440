// Creating and removing folders, deleting, moving and copying files, in the
// sandbox and on Windows.
#include <gtest/gtest.h>

#include <functional>

#include "tests/both/contract/contract_support.h"
#include "tests/support/fresh_host.h"

namespace {

using contract::CodeOf;
namespace code = platform::code;

// A folder "folder", a folder "full" holding "inside.txt", and two files.
void Populate(test_support::FreshHost& fresh) {
    fresh.MakeFolder(fresh.PathOf("folder"));
    fresh.MakeFolder(fresh.PathOf("full"));
    // Gives "full" its one entry, which the DirNotEmpty case relies on and which has to be deleted
    // before that folder can be removed.
    fresh.WriteFile(fresh.PathOf("full\\inside.txt"), "inside");
    fresh.WriteFile(fresh.PathOf("file.txt"), "file");
    // The two texts differ in length, 4 bytes against 5, so the length of a copy tells which file
    // it came from.
    fresh.WriteFile(fresh.PathOf("other.txt"), "other");
}

// gtest builds this fixture anew for each test, so each starts with a populated host of its own.
// The table of cases makes further hosts and leaves this one alone.
class FileOperationsContract : public ::testing::Test {
protected:
    void SetUp() override { Populate(*fresh); }
    std::string Path(const std::string& name) { return fresh->PathOf(name); }

    // The store below is a reference into the host that this pointer owns. Members are initialized
    // in the order of their declaration, so the pointer must stay above it.
    std::unique_ptr<test_support::FreshHost> fresh = test_support::FreshHost::Create();
    platform::FileStore& files = fresh->host().Files;
};

// One row of the table: `run` gets the store and a function that turns a plain name into a path on
// the same host, so a row is tied to no host and yields just the code, 0 for success.
struct Case {
    const char* what;
    std::function<uint32_t(platform::FileStore&, std::function<std::string(const char*)>)> run;
    uint32_t code;
};

TEST_F(FileOperationsContract, EachOperationAnswersWithWindowsCodes) {
    using F = platform::FileStore;
    using P = const std::function<std::string(const char*)>&;
    // The rows keep two failures apart: a missing last name is FileNotFound, while a missing
    // folder on the way to it, such as "no", is PathNotFound. Creating a folder that exists
    // already counts as success, but a file of that name gives AlreadyExists. Copying replaces an
    // existing file without being asked, whereas moving needs ReplaceExisting.
    const Case cases[] = {
        {"create a new folder", [](F& f, P p) { return CodeOf(f.CreateFolder(p("new"))); }, 0},
        {"create an existing folder", [](F& f, P p) { return CodeOf(f.CreateFolder(p("folder"))); }, 0},
        {"create a folder where a file is", [](F& f, P p) { return CodeOf(f.CreateFolder(p("file.txt"))); },
         code::AlreadyExists},
        {"create a folder below a missing one", [](F& f, P p) { return CodeOf(f.CreateFolder(p("no\\new"))); },
         code::PathNotFound},
        {"remove an empty folder", [](F& f, P p) { return CodeOf(f.RemoveFolder(p("folder"))); }, 0},
        {"remove a folder that holds a file", [](F& f, P p) { return CodeOf(f.RemoveFolder(p("full"))); },
         code::DirNotEmpty},
        {"remove a missing folder", [](F& f, P p) { return CodeOf(f.RemoveFolder(p("none"))); }, code::FileNotFound},
        {"remove a folder below a missing one", [](F& f, P p) { return CodeOf(f.RemoveFolder(p("no\\none"))); },
         code::PathNotFound},
        {"remove a file as a folder", [](F& f, P p) { return CodeOf(f.RemoveFolder(p("file.txt"))); }, code::Directory},
        {"delete a file", [](F& f, P p) { return CodeOf(f.Delete(p("file.txt"))); }, 0},
        {"delete a missing file", [](F& f, P p) { return CodeOf(f.Delete(p("none.txt"))); }, code::FileNotFound},
        {"delete below a missing folder", [](F& f, P p) { return CodeOf(f.Delete(p("no\\none.txt"))); },
         code::PathNotFound},
        {"delete a folder", [](F& f, P p) { return CodeOf(f.Delete(p("folder"))); }, code::AccessDenied},
        {"move a file", [](F& f, P p) { return CodeOf(f.Move(p("file.txt"), p("moved.txt"), 0)); }, 0},
        {"move a file into a folder", [](F& f, P p) { return CodeOf(f.Move(p("file.txt"), p("folder\\f.txt"), 0)); },
         0},
        {"move onto an existing file", [](F& f, P p) { return CodeOf(f.Move(p("file.txt"), p("other.txt"), 0)); },
         code::AlreadyExists},
        {"move onto an existing file, replacing it",
         [](F& f, P p) { return CodeOf(f.Move(p("file.txt"), p("other.txt"), platform::move::ReplaceExisting)); }, 0},
        {"move a missing file", [](F& f, P p) { return CodeOf(f.Move(p("none.txt"), p("x.txt"), 0)); },
         code::FileNotFound},
        {"move into a missing folder", [](F& f, P p) { return CodeOf(f.Move(p("file.txt"), p("no\\x.txt"), 0)); },
         code::PathNotFound},
        {"move a folder", [](F& f, P p) { return CodeOf(f.Move(p("full"), p("renamed"), 0)); }, 0},
        {"copy onto an existing file", [](F& f, P p) { return CodeOf(f.Copy(p("file.txt"), p("other.txt"))); }, 0},
        {"copy a missing file", [](F& f, P p) { return CodeOf(f.Copy(p("none.txt"), p("x.txt"))); },
         code::FileNotFound},
        {"copy into a missing folder", [](F& f, P p) { return CodeOf(f.Copy(p("file.txt"), p("no\\x.txt"))); },
         code::PathNotFound},
        {"copy a folder", [](F& f, P p) { return CodeOf(f.Copy(p("folder"), p("x.txt"))); }, code::AccessDenied},
        {"copy onto a folder", [](F& f, P p) { return CodeOf(f.Copy(p("file.txt"), p("folder"))); },
         code::AccessDenied},
    };
    for (const Case& c : cases) {
        // Each case starts from the same files.
        auto own = test_support::FreshHost::Create();
        // Rows use up the files: after "delete a file" there would be no file.txt left for "move a
        // file", so one shared host would make the answers depend on the order of the rows.
        Populate(*own);
        EXPECT_EQ(c.run(own->host().Files, [&](const char* name) { return own->PathOf(name); }), c.code) << c.what;
    }
}

// The steps build on one another, so ASSERT stops the test at the first operation that fails; the
// checks after it would mean nothing.
TEST_F(FileOperationsContract, WhatTheOperationsLeaveBehind) {
    ASSERT_TRUE(files.Move(Path("file.txt"), Path("folder\\moved.txt"), 0));
    EXPECT_FALSE(files.FileExists(Path("file.txt")));
    EXPECT_TRUE(files.FileExists(Path("folder\\moved.txt")));
    ASSERT_TRUE(files.Copy(Path("other.txt"), Path("folder\\copy.txt")));
    EXPECT_TRUE(files.FileExists(Path("other.txt")));
    EXPECT_EQ(*files.Length(Path("folder\\copy.txt")), 5);
    ASSERT_TRUE(files.CreateFolder(Path("made")));
    EXPECT_TRUE(*files.GetAttributes(Path("made")) & platform::attr::Directory);
    ASSERT_TRUE(files.Delete(Path("full\\inside.txt")));
    ASSERT_TRUE(files.RemoveFolder(Path("full")));
    // The folder that held "full" still exists, so only the last name is missing and the code is
    // FileNotFound, not PathNotFound.
    EXPECT_EQ(CodeOf(files.GetAttributes(Path("full"))), code::FileNotFound);
}

TEST_F(FileOperationsContract, FailuresNameTheFile) {
    auto deleted = files.Delete(Path("none.txt"));
    ASSERT_FALSE(deleted);
    EXPECT_EQ(deleted.error().Path, Path("none.txt"));
    EXPECT_FALSE(deleted.error().Text.empty());
    auto copied = files.Copy(Path("file.txt"), Path("no\\x.txt"));
    ASSERT_FALSE(copied);
    // The missing folder is on the target's side, so the error's path is the target; the source is
    // still found in the text of the operation.
    EXPECT_EQ(copied.error().Path, Path("no\\x.txt"));
    EXPECT_NE(copied.error().Operation.find(Path("file.txt")), std::string::npos);
}

}  // namespace
