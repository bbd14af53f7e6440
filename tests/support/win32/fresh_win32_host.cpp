/*
 * Gives the shared tests a real Win32 host with a scratch folder of its own, behind the FreshHost
 * interface. The constructor makes the folder, PathOf turns a name into a full path inside it, and
 * the file helpers take such full paths as they stand. The destructor deletes the folder with
 * whatever the test left there.
 */
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "platform/win32/win32_host.h"
#include "tests/support/fresh_host.h"

namespace test_support {

namespace fs = std::filesystem;

namespace {

class FreshWin32Host : public FreshHost {
public:
    FreshWin32Host() : scratch_(MakeScratch()) {}
    ~FreshWin32Host() override {
        // With an error_code, a file that cannot be deleted stays behind instead of throwing out
        // of the destructor.
        std::error_code ec;
        fs::remove_all(scratch_, ec);
    }

    platform::Host& host() override { return win32_.host(); }
    std::string PathOf(const std::string& name) override { return scratch_.string() + "\\" + name; }

    void WriteFile(const std::string& path, std::string_view bytes) override {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    void RemoveFile(const std::string& path) override { fs::remove(path); }
    void MakeFolder(const std::string& path) override { fs::create_directories(path); }

private:
    static fs::path MakeScratch() {
        static std::atomic<int> counter{0};
        auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        // The counter keeps the names apart when two hosts in one process read the same clock
        // tick.
        fs::path dir =
            fs::temp_directory_path() / ("cobble-" + std::to_string(stamp) + "-" + std::to_string(counter++));
        fs::create_directories(dir);
        return fs::path(dir.string());
    }

    fs::path scratch_;
    platform::win32::Win32Host win32_;
};

}  // namespace

std::unique_ptr<FreshHost> FreshHost::Create() { return std::make_unique<FreshWin32Host>(); }

}  // namespace test_support
