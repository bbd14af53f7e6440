/*
 * Makes a sandbox shell over the host's Files; the caller owns the result.
 */
#include "platform/sandbox/sandbox_shell.h"
#include "tests/support/shell_of_host.h"

namespace test_support {

std::unique_ptr<platform::Shell> MakeShell(platform::Host& host) {
    return std::make_unique<platform::sandbox::SandboxShell>(host.Files);
}

}  // namespace test_support
