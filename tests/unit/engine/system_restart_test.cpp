// Restart now: with the shutdown privilege on the NT family, plainly on the
// older one; a refusal is reported, not raised.
#include <gtest/gtest.h>

#include "engine/system_restart.h"
#include "tests/support/sandbox/sandbox_machine.h"

namespace engine_test {
namespace {

using Way = platform::sandbox::SandboxRestart::Way;

TEST(SystemRestart, TheFamilyDecidesTheWayAndTheSystemWhetherItHappens) {
    struct Case {
        platform::WindowsFamily Family;
        bool Granted;
        Way Expected;
    } cases[] = {{platform::WindowsFamily::Nt, true, Way::WithPrivilege},
                 {platform::WindowsFamily::Nt, false, Way::WithPrivilege},
                 {platform::WindowsFamily::Windows, true, Way::Plain}};
    for (const Case& c : cases) {
        SandboxMachine machine;
        machine.Sandbox().System().Settings().Family = c.Family;
        machine.Sandbox().Restart().SetGranted(c.Granted);
        EXPECT_EQ(engine::RestartWindows(machine.Host()), c.Granted);
        EXPECT_EQ(machine.Sandbox().Restart().Requests(), std::vector<Way>{c.Expected});
    }
}

}  // namespace
}  // namespace engine_test
