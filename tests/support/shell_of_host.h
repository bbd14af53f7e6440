// The Shell of a host's build, made over the host's files and libraries,
// for the tests of links and COM registration until Host carries the shell
// role: SandboxShell in native builds, Win32Shell under Wine.
#pragma once
#include <memory>
#include <string>

#include "platform/host.h"
#include "platform/shell.h"

namespace test_support {

std::unique_ptr<platform::Shell> MakeShell(platform::Host& host);

// The bytes of a file of the build machine (a fixture the build made).
std::string ReadBuildFile(const std::string& path);

}  // namespace test_support
