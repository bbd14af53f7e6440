// A fresh Host with a Shell beside it, for the tests of links and COM
// registration until Host carries the shell role: the sandbox with its
// SandboxShell in native builds, the Win32 layer with Win32Shell under Wine.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/host.h"
#include "platform/shell.h"

namespace test_support {

class FreshShellHost {
public:
    static std::unique_ptr<FreshShellHost> Create();
    virtual ~FreshShellHost() = default;

    virtual platform::Host& host() = 0;
    virtual platform::Shell& shell() = 0;
    // The Windows path of `name` inside the scratch folder.
    virtual std::string PathOf(const std::string& name) = 0;
    // Set-up and inspection outside the layer under test.
    virtual void WriteFile(const std::string& windowsPath, std::string_view bytes) = 0;
    virtual std::string ReadFile(const std::string& windowsPath) = 0;
    virtual void MakeFolder(const std::string& windowsPath) = 0;
};

// The bytes of a file of the build machine (a fixture the build made).
std::string ReadBuildFile(const std::string& path);

}  // namespace test_support
