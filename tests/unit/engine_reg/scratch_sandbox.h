// A sandbox machine in a temporary host folder with the sandbox's shell, for
// the tests of this folder; removed with everything in it at the end.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "platform/sandbox/sandbox_host.h"
#include "platform/sandbox/sandbox_shell.h"

namespace engine_reg_test {

// Gives a test a sandbox machine whose files live in a new temporary folder of the host. Tests
// name files by Windows paths; Write and Read translate them through HostPath and work directly on
// the host's files, while the shell goes through the machine's own file service. The folder and
// its contents are removed with the object.
class ScratchSandbox {
public:
    ScratchSandbox() : root_(MakeRoot()), sandbox_(root_), shell_(sandbox_.host().Files) {}
    ~ScratchSandbox() {
        // With an error code remove_all reports a failure instead of throwing, which a destructor
        // must not do.
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    // A copy would share the folder, and whichever object went first would delete it under the
    // other.
    ScratchSandbox(const ScratchSandbox&) = delete;
    ScratchSandbox& operator=(const ScratchSandbox&) = delete;

    platform::Host& Host() { return sandbox_.host(); }
    platform::sandbox::SandboxHost& Sandbox() { return sandbox_; }
    platform::sandbox::SandboxShell& Shell() { return shell_; }

    // The result is dereferenced without a check: the path must be one the sandbox can map.
    std::filesystem::path HostPath(const std::string& windowsPath) const { return *sandbox_.Paths().ToHost(windowsPath); }
    void Write(const std::string& windowsPath, const std::string& bytes) {
        std::filesystem::path path = HostPath(windowsPath);
        std::filesystem::create_directories(path.parent_path());
        // The stream is a temporary and closes at the end of the statement, so the bytes are in
        // the file when Write returns.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    std::optional<std::string> Read(const std::string& windowsPath) const {
        std::ifstream in(HostPath(windowsPath), std::ios::binary);
        // A file that cannot be opened gives nothing, while an empty one gives an empty string.
        if (!in) return std::nullopt;
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

private:
    static std::filesystem::path MakeRoot() {
        // mkdtemp replaces the six X in place, so it needs a writable string, which then holds the
        // real path.
        std::string pattern = (std::filesystem::temp_directory_path() / "cobble-reg-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        return pattern;
    }

    // The order of these members matters: the machine is built on the folder and the shell on the
    // machine's files.
    std::filesystem::path root_;
    platform::sandbox::SandboxHost sandbox_;
    platform::sandbox::SandboxShell shell_;
};

}  // namespace engine_reg_test
