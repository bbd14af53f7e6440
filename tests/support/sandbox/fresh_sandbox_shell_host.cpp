/*
 * Provides a FreshShellHost from a sandbox and a sandbox shell that share one set of paths and
 * files, over a temporary folder made for each object. Test files are addressed under C:\scratch
 * and mapped to the build machine, where they are written and read directly.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/sandbox/sandbox_host.h"
#include "platform/sandbox/sandbox_shell.h"
#include "tests/support/fresh_shell_host.h"

namespace test_support {

namespace fs = std::filesystem;

namespace {

class FreshSandboxShellHost : public FreshShellHost {
public:
    FreshSandboxShellHost() : root_(MakeRoot()), sandbox_(root_), shell_(sandbox_.Paths(), sandbox_.Files()) {
        fs::create_directories(root_ / "c" / "scratch");
    }
    // The error code keeps remove_all from throwing out of the destructor.
    ~FreshSandboxShellHost() override {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    platform::Host& host() override { return sandbox_.host(); }
    platform::Shell& shell() override { return shell_; }
    std::string PathOf(const std::string& name) override { return "C:\\scratch\\" + name; }

    void WriteFile(const std::string& path, std::string_view bytes) override {
        std::ofstream out(Host(path), std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    // Maps the Windows path first, because ReadBuildFile takes a path of the build machine.
    std::string ReadFile(const std::string& path) override { return ReadBuildFile(Host(path).string()); }
    void MakeFolder(const std::string& path) override { fs::create_directories(Host(path)); }

private:
    static fs::path MakeRoot() {
        std::string pattern = (fs::temp_directory_path() / "cobble-shell-XXXXXX").string();
        // mkdtemp creates the folder and overwrites the six X's in place, so `pattern` holds the
        // real name afterwards.
        if (!mkdtemp(pattern.data())) std::abort();
        return pattern;
    }
    fs::path Host(const std::string& path) { return *sandbox_.Paths().ToHost(path); }

    // The order of these members matters: the sandbox is built from the root, and the shell from
    // the sandbox's paths and files.
    fs::path root_;
    platform::sandbox::SandboxHost sandbox_;
    platform::sandbox::SandboxShell shell_;
};

}  // namespace

std::unique_ptr<FreshShellHost> FreshShellHost::Create() { return std::make_unique<FreshSandboxShellHost>(); }

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string ReadBuildFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace test_support
