#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/sandbox/sandbox_host.h"
#include "tests/support/fresh_host.h"

namespace test_support {

namespace fs = std::filesystem;

namespace {

class FreshSandboxHost : public FreshHost {
public:
    FreshSandboxHost() : root_(MakeRoot()), sandbox_(root_) { fs::create_directories(root_ / "c" / "scratch"); }
    ~FreshSandboxHost() override {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    platform::Host& host() override { return sandbox_.host(); }
    std::string PathOf(const std::string& name) override { return "C:\\scratch\\" + name; }

    void WriteFile(const std::string& path, std::string_view bytes) override {
        std::ofstream out(Host(path), std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    void RemoveFile(const std::string& path) override { fs::remove(Host(path)); }
    void MakeFolder(const std::string& path) override { fs::create_directories(Host(path)); }

private:
    static fs::path MakeRoot() {
        std::string pattern = (fs::temp_directory_path() / "cobble-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        return pattern;
    }
    fs::path Host(const std::string& path) { return *sandbox_.Paths().ToHost(path); }

    fs::path root_;
    platform::sandbox::SandboxHost sandbox_;
};

}  // namespace

std::unique_ptr<FreshHost> FreshHost::Create() { return std::make_unique<FreshSandboxHost>(); }

}  // namespace test_support
