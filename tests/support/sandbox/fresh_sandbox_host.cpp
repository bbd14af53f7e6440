/*
 * Provides a FreshHost whose Windows paths live in a temporary folder of the build machine. Tests
 * name files under C:\scratch, and the file helpers translate those paths through the sandbox's
 * own mapping, then write directly with the standard library.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/sandbox/sandbox_host.h"
#include "tests/support/fresh_host.h"
#include "tests/support/temp_folder.h"

namespace test_support {

namespace fs = std::filesystem;

namespace {

class FreshSandboxHost : public FreshHost {
public:
    // Makes the folder behind C:\scratch, since WriteFile opens files without creating their
    // parents.
    FreshSandboxHost() : sandbox_(root_.Path()) { fs::create_directories(root_.Path() / "c" / "scratch"); }

    platform::Host& host() override { return sandbox_.host(); }
    std::string PathOf(const std::string& name) override { return "C:\\scratch\\" + name; }

    void WriteFile(const std::string& path, std::string_view bytes) override {
        std::ofstream out(Host(path), std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    void RemoveFile(const std::string& path) override { fs::remove(Host(path)); }
    void MakeFolder(const std::string& path) override { fs::create_directories(Host(path)); }

private:
    fs::path Host(const std::string& path) { return *sandbox_.Paths().ToHost(path); }

    // Declared before the sandbox, which needs its path when constructed; being destroyed in
    // reverse order, the folder goes last.
    TempFolder root_;
    platform::sandbox::SandboxHost sandbox_;
};

}  // namespace

std::unique_ptr<FreshHost> FreshHost::Create() { return std::make_unique<FreshSandboxHost>(); }

}  // namespace test_support
