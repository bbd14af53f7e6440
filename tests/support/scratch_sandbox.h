// A SandboxHost over a fresh temporary folder with the sandbox's shell,
// removed with everything in it at the end: for tests that need the
// sandbox's own controls (limits, registry, settings) or its files as the
// host sees them.
#pragma once
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "platform/sandbox/sandbox_host.h"
#include "platform/sandbox/sandbox_shell.h"
#include "tests/support/temp_folder.h"

namespace test_support {

class ScratchSandbox {
public:
    ScratchSandbox() : sandbox_(root_.Path()), shell_(sandbox_.host().Files) {}
    ScratchSandbox(const ScratchSandbox&) = delete;
    ScratchSandbox& operator=(const ScratchSandbox&) = delete;

    platform::sandbox::SandboxHost& operator*() { return sandbox_; }
    platform::sandbox::SandboxHost* operator->() { return &sandbox_; }
    platform::Host& Host() { return sandbox_.host(); }
    platform::sandbox::SandboxHost& Sandbox() { return sandbox_; }
    platform::sandbox::SandboxShell& Shell() { return shell_; }

    std::filesystem::path HostPath(const std::string& windowsPath) const {
        return *sandbox_.Paths().ToHost(windowsPath);
    }
    // Writes a file at a Windows path, making its folders, outside the layer
    // under test.
    void Write(const std::string& windowsPath, const std::string& bytes) {
        std::filesystem::path path = HostPath(windowsPath);
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    std::optional<std::string> Read(const std::string& windowsPath) const {
        std::ifstream in(HostPath(windowsPath), std::ios::binary);
        if (!in) return std::nullopt;
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

private:
    TempFolder root_{"cobble-scratch-"};
    platform::sandbox::SandboxHost sandbox_;
    platform::sandbox::SandboxShell shell_;
};

}  // namespace test_support
