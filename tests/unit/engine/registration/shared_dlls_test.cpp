// Shared-DLL counting per file: which files count, and the counts they get.
#include <gtest/gtest.h>

#include <vector>

#include "base/le_bytes.h"
#include "engine/registration/shared_dlls.h"
#include "platform/faults/faulty_host.h"
#include "platform/sandbox/sandbox_registry.h"
#include "tests/support/scratch_sandbox.h"

namespace {

using platform::RootKey;

// The counters are values of one key, each named by the full path of its file.
const std::string Path = "C:\\Windows\\System32\\brindle.dll";

struct Case {
    const char* What;
    std::optional<std::string> Stored;  // the value's data before, as stored
    // The record's own shared flag. A counter already in the registry makes the file count as
    // shared even when this is false.
    bool Shared;
    bool Exists;                    // before the installation wrote or skipped it
    std::optional<uint32_t> After;  // the counter afterwards; none: no value
    // What Count must return, which is separate from whether it changed the counter.
    bool CountsAsShared;
    bool CountedBefore = false;  // the product's previous log lists it
};

class SharedDlls : public ::testing::TestWithParam<Case> {};

// A registry number is four bytes with the low byte first, so 5 becomes 05 00 00 00.
std::string Dword(uint32_t n) { return base::Le32Bytes(n); }

TEST_P(SharedDlls, CountAsTheRegisterSays) {
    const Case& c = GetParam();
    platform::sandbox::SandboxRegistry registry;
    // The key has to exist beforehand, because opening the register does not create it.
    auto key = registry.Create(RootKey::LocalMachine, engine::SharedDllsKey);
    ASSERT_TRUE(key);
    if (c.Stored) {
        ASSERT_TRUE((*key)->SetValue(Path, {platform::regtype::Dword, *c.Stored}));
    }

    engine::SharedDllRegister shared;
    shared.Open(registry);
    ASSERT_TRUE(shared.IsOpen());
    EXPECT_EQ(shared.Count(engine::FileRecord{Path, 3, c.Shared, 0, false}, {c.Exists, c.CountedBefore}),
              c.CountsAsShared)
        << c.What;
    // The result is read through the test's own key, so it does not depend on the register being
    // open.
    shared.Close();

    auto after = platform::QueryDword(**key, Path);
    if (c.After) {
        ASSERT_TRUE(after) << c.What;
        EXPECT_EQ(*after, *c.After) << c.What;
    } else {
        EXPECT_FALSE(after) << c.What;
    }
}

// An existing counter goes up by one but ends no lower than 2: 0 gives 1, raised to 2, and
// 0xFFFFFFFF wraps to 0, raised to 2 as well. Without a counter, a shared file starts at 2 if it
// was already there, for its earlier user and this product, and at 1 if it is new. A file the
// product counted before keeps its counter, or gets 1 if the counter was lost.
INSTANTIATE_TEST_SUITE_P(
    Cases, SharedDlls,
    ::testing::Values(Case{"a counter of 5 becomes 6", Dword(5), false, true, 6, true},
                      Case{"a counter makes a file of any folder shared", Dword(1), false, false, 2, true},
                      Case{"a counter of 0 becomes at least 2", Dword(0), true, true, 2, true},
                      Case{"the highest counter wraps to at least 2", Dword(0xFFFFFFFF), true, true, 2, true},
                      Case{"a shared file without a counter that exists gets 2", std::nullopt, true, true, 2, true},
                      Case{"a shared file that was not there gets 1", std::nullopt, true, false, 1, true},
                      Case{"an update of the product keeps its counter", Dword(3), true, true, 3, true, true},
                      Case{"an update keeps the product's own count of 1", Dword(1), false, true, 1, true, true},
                      Case{"an update whose counter was lost counts 1", std::nullopt, true, true, 1, true, true},
                      Case{"a file outside shared folders is not counted", std::nullopt, false, true, std::nullopt,
                           false}));

TEST(SharedDllRegister, WithoutTheKeyNothingIsCounted) {
    platform::sandbox::SandboxRegistry registry;
    engine::SharedDllRegister shared;
    shared.Open(registry);
    EXPECT_FALSE(shared.IsOpen());
    // The answer still follows the record's shared flag, though there is nowhere to count.
    EXPECT_TRUE(shared.Count(engine::FileRecord{Path, 3, true, 1, false}, {}));
    // Neither opening nor counting may create the key as a side effect.
    EXPECT_FALSE(registry.Open(RootKey::LocalMachine, engine::SharedDllsKey, platform::KeyAccess::Query));
}

// A left-over of an update gives up this product's use of the file.
TEST(SharedDllRegister, ReleasingTakesOneUseOffAndRemovesTheLastCounter) {
    // Stored is the counter before and After the one left behind; nothing in After means that the
    // value must be gone.
    struct Release {
        std::optional<uint32_t> Stored;
        engine::SharedRelease Result;
        std::optional<uint32_t> After;
    };
    // A counter of 1 or 0 is removed instead of lowered, so 0 does not wrap round to the highest
    // number. A file without a counter is reported apart from one whose last use was given up.
    const Release cases[] = {
        {5, engine::SharedRelease::StillUsed, 4},
        {2, engine::SharedRelease::StillUsed, 1},
        {1, engine::SharedRelease::Released, std::nullopt},
        {0, engine::SharedRelease::Released, std::nullopt},
        {std::nullopt, engine::SharedRelease::NotCounted, std::nullopt},
    };
    for (const Release& c : cases) {
        platform::sandbox::SandboxRegistry registry;
        auto key = registry.Create(RootKey::LocalMachine, engine::SharedDllsKey);
        ASSERT_TRUE(key);
        if (c.Stored) {
            ASSERT_TRUE((*key)->SetValue(Path, {platform::regtype::Dword, Dword(*c.Stored)}));
        }
        engine::SharedDllRegister shared;
        shared.Open(registry);
        // The 99 merely labels the row without a counter in a failure message.
        EXPECT_EQ(shared.Release(Path), c.Result) << c.Stored.value_or(99);
        // Whether the value exists is compared first, so a counter left at 0 cannot pass for a
        // removed one.
        EXPECT_EQ(platform::QueryDword(**key, Path).has_value(), c.After.has_value());
        if (c.After) {
            EXPECT_EQ(platform::QueryDword(**key, Path).value_or(0), *c.After);
        }
    }
    // A register that was not opened has no counters and must still answer.
    engine::SharedDllRegister closed;
    EXPECT_EQ(closed.Release(Path), engine::SharedRelease::NotCounted);
}

// The installation goes on without the counter, and the failure is told to
// the one who asked, with the system's text.
TEST(SharedDllRegister, ACounterThatCannotBeWrittenIsPassedOverAndTold) {
    test_support::ScratchSandbox sandbox;
    // Made through the plain host, so the key is in place before faults come into play.
    ASSERT_TRUE(sandbox.Host().Registry.Create(RootKey::LocalMachine, engine::SharedDllsKey));
    platform::faults::FaultyHost faulty(sandbox.Host());
    // Makes the first registry write through the faulty host fail; later ones go through.
    faulty.Plan().FailNth(platform::faults::CallKind::RegistrySet, 1);
    engine::SharedDllRegister shared;
    shared.Open(faulty.host().Registry);
    ASSERT_TRUE(shared.IsOpen());

    std::vector<platform::OsError> told;
    // The file still counts as shared although its counter could not be stored.
    EXPECT_TRUE(shared.Count(engine::FileRecord{Path, 3, true, 1, false}, {true, false},
                             [&](const platform::OsError& error) { told.push_back(error); }));
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].Code, platform::code::AccessDenied);
    EXPECT_EQ(told[0].Text, "Access is denied.");
    // Read through the plain host, past the fault plan, to see what is really stored.
    auto key = sandbox.Host().Registry.Open(RootKey::LocalMachine, engine::SharedDllsKey, platform::KeyAccess::Query);
    ASSERT_TRUE(key);
    EXPECT_FALSE(platform::QueryDword(**key, Path));

    // Only a failure is told: the next count is written.
    EXPECT_TRUE(shared.Count(engine::FileRecord{Path, 3, true, 1, false}, {true, false},
                             [&](const platform::OsError& error) { told.push_back(error); }));
    EXPECT_EQ(told.size(), 1u);
    // The count starts afresh at 2 for a file that was already there. Had the failed attempt left
    // a counter of 2, this one would have made it 3.
    EXPECT_EQ(platform::QueryDword(**key, Path).value_or(0), 2u);
}

}  // namespace
