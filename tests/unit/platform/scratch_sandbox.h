// A SandboxHost over a fresh temporary folder, removed with the object, for
// tests that need the sandbox's own controls (limits, registry, settings).
#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/sandbox/sandbox_host.h"

namespace test_support {

class ScratchSandbox {
public:
    ScratchSandbox() : root_(MakeRoot()), sandbox_(root_) {}
    ~ScratchSandbox() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

    platform::sandbox::SandboxHost& operator*() { return sandbox_; }
    platform::sandbox::SandboxHost* operator->() { return &sandbox_; }

    // Writes a file at a Windows path, making its folders.
    void Put(const std::string& windowsPath, const std::string& bytes) {
        auto host = *sandbox_.Paths().ToHost(windowsPath);
        std::filesystem::create_directories(host.parent_path());
        std::ofstream(host, std::ios::binary) << bytes;
    }

private:
    static std::filesystem::path MakeRoot() {
        std::string pattern = (std::filesystem::temp_directory_path() / "cobble-unit-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        return pattern;
    }

    std::filesystem::path root_;
    platform::sandbox::SandboxHost sandbox_;
};

}  // namespace test_support
