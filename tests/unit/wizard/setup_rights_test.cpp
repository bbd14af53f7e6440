// The test whether this user may write the machine-wide settings, over the
// sandbox's registry, failing at each of its steps in turn.
#include <gtest/gtest.h>

#include "platform/faults/faulty_host.h"
#include "tests/support/sandbox/sandbox_machine.h"
#include "wizard/setup_rights.h"

namespace {

constexpr const char* Program = "C:\\Users\\User\\Downloads\\setup.exe";

TEST(TestRegistryAccess, PassesWhenTheValueReadsBackAndLeavesIt) {
    engine_test::SandboxMachine machine;
    ASSERT_TRUE(wizard::TestRegistryAccess(machine.Host().Registry, Program));
    auto key = machine.Host().Registry.Open(platform::RootKey::LocalMachine, "Software\\Halcyra\\Quorvex",
                                            platform::KeyAccess::Query);
    ASSERT_TRUE(key);
    auto value = (*key)->QueryValue("Setup", 1000);
    ASSERT_TRUE(value);
    EXPECT_EQ(value->Type, platform::regtype::Sz);
    EXPECT_EQ(value->Data, std::string(Program) + '\0');
}

// Creating, writing, opening again or reading back: any step that fails
// means the user may not install.
TEST(TestRegistryAccess, FailsWhenAnyStepFails) {
    using platform::faults::CallKind;
    for (CallKind kind :
         {CallKind::RegistryCreate, CallKind::RegistrySet, CallKind::RegistryOpen, CallKind::RegistryQuery}) {
        engine_test::SandboxMachine machine;
        platform::faults::FaultyHost faulty(machine.Host());
        faulty.Plan().FailNth(kind, 1);
        EXPECT_FALSE(wizard::TestRegistryAccess(faulty.host().Registry, Program)) << CallKindName(kind);
        EXPECT_TRUE(faulty.Plan().Hit()) << CallKindName(kind);
    }
}

TEST(TestRegistryAccess, APathLongerThanTheBufferIsCut) {
    engine_test::SandboxMachine machine;
    std::string longPath = "C:\\" + std::string(300, 'x') + "\\setup.exe";
    EXPECT_TRUE(wizard::TestRegistryAccess(machine.Host().Registry, longPath));
    auto key = machine.Host().Registry.Open(platform::RootKey::LocalMachine, "Software\\Halcyra\\Quorvex",
                                            platform::KeyAccess::Query);
    ASSERT_TRUE(key);
    EXPECT_EQ((*key)->QueryValue("Setup", 1000)->Data, longPath.substr(0, 260) + '\0');
}

}  // namespace
