// The fault-injecting host: which calls it fails, with what, and how it counts.
#include <gtest/gtest.h>

#include "platform/faults/faulty_host.h"
#include "tests/support/scratch_sandbox.h"

namespace {

using platform::Disposition;
using platform::faults::CallKind;
using platform::faults::FaultyHost;
namespace code = platform::code;
namespace share = platform::share;

// A small installation-like scenario: a folder, two files written, a value set.
// Returns the first failure's code, or 0 when everything worked.
uint32_t Scenario(platform::Host& host) {
    auto fail = [](const platform::OsError& e) { return e.Code; };
    // Each step returns at its first failure, so later calls are not made. A full run makes seven
    // calls in a fixed order: the folder, then open and write for each of two files, then the key
    // and its value. The tests below count on that order.
    if (auto made = host.Files.CreateFolder("C:\\App"); !made) return fail(made.error());
    for (const char* name : {"C:\\App\\one.txt", "C:\\App\\two.txt"}) {
        auto file = host.Files.OpenForWriting(name, Disposition::CreateAlways, share::None);
        if (!file) return fail(file.error());
        if (auto written = platform::WriteAll(**file, "data"); !written) return fail(written.error());
    }
    auto key = host.Registry.Create(platform::RootKey::CurrentUser, "Software\\App");
    if (!key) return fail(key.error());
    if (auto set = (*key)->SetString("Path", "C:\\App"); !set) return fail(set.error());
    return 0;
}

class FaultyHostTest : public ::testing::Test {
protected:
    // The order of these three members matters: each is initialized from the one before it, and
    // they are destroyed in reverse, so the faulty host goes before the sandbox it wraps.
    test_support::ScratchSandbox sandbox;
    FaultyHost faulty{sandbox->host()};
    platform::Host& host = faulty.host();
};

TEST_F(FaultyHostTest, WithoutAPlanEverythingPassesAndIsCounted) {
    EXPECT_EQ(Scenario(host), 0u);
    // One folder, two opens, two writes, one key and one value make 7.
    EXPECT_EQ(faulty.Plan().CallsCounted(), 7u);
    EXPECT_EQ(faulty.Plan().CallsOf(CallKind::CreateFile), 2u);
    EXPECT_EQ(faulty.Plan().CallsOf(CallKind::Write), 2u);
    EXPECT_FALSE(faulty.Plan().Hit());
    // Asks the sandbox's own host, not the faulty one, so the check sees what really arrived and
    // is not itself a call under the plan.
    EXPECT_TRUE(sandbox->host().Files.FileExists("C:\\App\\two.txt"));
}

TEST_F(FaultyHostTest, TheNthCallOfAKindFailsWithARealCodeAndText) {
    // The second CreateFile call is the one for two.txt; the folder and the write in between are
    // of other kinds and do not count towards it.
    faulty.Plan().FailNth(CallKind::CreateFile, 2, code::SharingViolation);
    EXPECT_EQ(Scenario(host), code::SharingViolation);
    ASSERT_EQ(faulty.Plan().Failures().size(), 1u);
    EXPECT_EQ(faulty.Plan().Failures()[0].Path, "C:\\App\\two.txt");
    EXPECT_TRUE(sandbox->host().Files.FileExists("C:\\App\\one.txt"));
    // A call that is made to fail does not reach the sandbox, so no empty file is left behind.
    EXPECT_FALSE(sandbox->host().Files.FileExists("C:\\App\\two.txt"));
    auto again = host.Files.OpenForWriting("C:\\App\\two.txt", Disposition::CreateAlways, share::None);
    EXPECT_TRUE(again);  // only the second call of that kind fails
}

TEST_F(FaultyHostTest, FailuresCarryTheOperationPathAndSystemText) {
    // No code is given, so the failure takes the default for its kind, which for a write is
    // DiskFull.
    faulty.Plan().FailNth(CallKind::Write, 1);
    ASSERT_TRUE(host.Files.CreateFolder("C:\\App"));
    auto file = host.Files.OpenForWriting("C:\\App\\one.txt", Disposition::CreateAlways, share::None);
    ASSERT_TRUE(file);
    auto written = platform::WriteAll(**file, "data");
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().Code, code::DiskFull);
    EXPECT_EQ(written.error().Operation, "write");
    EXPECT_EQ(written.error().Path, "C:\\App\\one.txt");
    EXPECT_EQ(written.error().Text, "There is not enough space on the disk.");
}

TEST_F(FaultyHostTest, EveryCallOnAPathFails) {
    // The path differs from the one opened below in letter case only, and must still match it.
    faulty.Plan().FailPath("c:\\app\\ONE.txt", code::AccessDenied);
    ASSERT_TRUE(host.Files.CreateFolder("C:\\App"));
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(host.Files.OpenForWriting("C:\\App\\one.txt", Disposition::CreateAlways, share::None));
    EXPECT_TRUE(host.Files.OpenForWriting("C:\\App\\two.txt", Disposition::CreateAlways, share::None));
    EXPECT_EQ(faulty.Plan().Failures().size(), 3u);
}

TEST_F(FaultyHostTest, RegistryValuesAreNamedByKeyAndValue) {
    // A value's path is root key, key and value name joined by backslashes. Creating the key
    // Software\App does not match it, so the scenario gets as far as setting Path.
    faulty.Plan().FailPath("HKEY_CURRENT_USER\\Software\\App\\Path");
    EXPECT_EQ(Scenario(host), code::AccessDenied);
    EXPECT_EQ(faulty.Plan().Failures()[0].Kind, CallKind::RegistrySet);
}

TEST(FaultLoop, FailingEachCallInTurnEndsWhenARunHitsNone) {
    uint64_t n = 1;
    std::vector<uint32_t> outcomes;
    for (;; ++n) {
        // Each round needs a fresh sandbox and plan, since the round before leaves files behind
        // and a count that has already run.
        test_support::ScratchSandbox sandbox;
        FaultyHost faulty(sandbox->host());
        faulty.Plan().FailCall(n);
        uint32_t outcome = Scenario(faulty.host());
        // No hit means that n lies beyond the last call, so the run had to succeed and every call
        // has had its turn.
        if (!faulty.Plan().Hit()) {
            EXPECT_EQ(outcome, 0u);
            break;
        }
        // Each armed failure reaches the scenario as the code of its call's kind.
        outcomes.push_back(outcome);
        ASSERT_LT(n, 100u) << "the loop must end";
    }
    // The scenario makes seven calls, so the eighth round is the first without a failure. The
    // codes below follow the order of the calls, with DiskFull for the two writes.
    EXPECT_EQ(n, 8u);
    EXPECT_EQ(outcomes,
              (std::vector<uint32_t>{code::AccessDenied, code::AccessDenied, code::DiskFull, code::AccessDenied,
                                     code::DiskFull, code::AccessDenied, code::AccessDenied}));
}

}  // namespace
