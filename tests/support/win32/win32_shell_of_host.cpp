/*
 * Makes a Win32 shell over the host's Libraries; the caller owns the result.
 */
#include "platform/win32/win32_shell.h"
#include "tests/support/shell_of_host.h"

namespace test_support {

std::unique_ptr<platform::Shell> MakeShell(platform::Host& host) {
    return std::make_unique<platform::win32::Win32Shell>(host.Libraries);
}

}  // namespace test_support
