/*
 * Provides a FreshShellHost from the Win32 host and the Win32 shell, with a scratch folder for
 * each object. Paths from PathOf are real ones, so files are written and read through the standard
 * library as named. Only the scratch folder is removed at the end; what a test changes elsewhere
 * through the shell is not undone here.
 */
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/win32/win32_host.h"
#include "platform/win32/win32_shell.h"
#include "tests/support/fresh_shell_host.h"

namespace test_support {

namespace fs = std::filesystem;

namespace {

class FreshWin32ShellHost : public FreshShellHost {
public:
    FreshWin32ShellHost() : scratch_(MakeScratch()) {}
    ~FreshWin32ShellHost() override {
        // Takes the error code so that a failed removal does not throw during destruction.
        std::error_code ec;
        fs::remove_all(scratch_, ec);
    }

    platform::Host& host() override { return win32_.host(); }
    platform::Shell& shell() override { return shell_; }
    std::string PathOf(const std::string& name) override { return scratch_.string() + "\\" + name; }

    void WriteFile(const std::string& path, std::string_view bytes) override {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    std::string ReadFile(const std::string& path) override { return ReadBuildFile(path); }
    void MakeFolder(const std::string& path) override { fs::create_directories(path); }

private:
    static fs::path MakeScratch() {
        // Shared by the hosts of this process and atomic, so that hosts made at the same clock
        // value, even on different threads, get different folder names.
        static std::atomic<int> counter{0};
        auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        fs::path dir = fs::temp_directory_path() /
                       ("cobble-shell-" + std::to_string(stamp) + "-" + std::to_string(counter++));
        fs::create_directories(dir);
        return fs::path(dir.string());
    }

    fs::path scratch_;
    platform::win32::Win32Host win32_;
    platform::win32::Win32Shell shell_;
};

}  // namespace

std::unique_ptr<FreshShellHost> FreshShellHost::Create() { return std::make_unique<FreshWin32ShellHost>(); }

// Reads in binary mode, so that line ends arrive unchanged; a file that cannot be opened gives an
// empty string.
std::string ReadBuildFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace test_support
