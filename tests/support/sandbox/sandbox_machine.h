// A fresh sandbox Windows machine in a temporary host folder, with the
// set-up and inspection the engine tests need.
#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "package/writer/writer.h"
#include "platform/sandbox/sandbox_host.h"
#include "tests/support/temp_folder.h"

namespace engine_test {

class SandboxMachine {
public:
    SandboxMachine();
    ~SandboxMachine();
    SandboxMachine(const SandboxMachine&) = delete;
    SandboxMachine& operator=(const SandboxMachine&) = delete;

    platform::sandbox::SandboxHost& Sandbox() { return *sandbox_; }
    platform::Host& Host() { return sandbox_->host(); }
    platform::sandbox::SandboxFileSystem& Files() { return sandbox_->Files(); }

    std::filesystem::path HostPath(const std::string& windowsPath) const;
    // Writes a file (and its folders) outside the layer under test.
    void Write(const std::string& windowsPath, std::string_view bytes);
    std::optional<std::string> Read(const std::string& windowsPath) const;
    bool Exists(const std::string& windowsPath) const;
    // The names in a folder, sorted.
    std::vector<std::string> List(const std::string& windowsFolder) const;

    // Writes the package's volumes as `windowsPath` and its numbered volume
    // files; returns the first file's path.
    std::string WritePackage(const package::writer::PackageDraft& draft,
                             const std::string& windowsPath = "C:\\Setup\\setup.exe");

private:
    test_support::TempFolder root_{"cobble-engine-"};
    std::unique_ptr<platform::sandbox::SandboxHost> sandbox_;
};

// The lines of a text with CR LF line ends (the last line end adds none).
std::vector<std::string> TextLines(const std::string& text);

}  // namespace engine_test
