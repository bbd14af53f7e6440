/*
 * Lets a test set up and inspect the sandbox's disk with standard file calls, beside the host
 * under test. The file methods take Windows paths and translate them through HostPath, which
 * throws when a path has no place in the sandbox.
 */
#include "tests/support/sandbox/sandbox_machine.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace engine_test {

namespace fs = std::filesystem;

SandboxMachine::SandboxMachine() : sandbox_(std::make_unique<platform::sandbox::SandboxHost>(root_.Path())) {}

// Members are destroyed after this body, so the host is gone before root_ is.
SandboxMachine::~SandboxMachine() { sandbox_.reset(); }

fs::path SandboxMachine::HostPath(const std::string& windowsPath) const {
    auto host = sandbox_->Paths().ToHost(windowsPath);
    if (!host) throw std::runtime_error("not a sandbox path: " + windowsPath);
    return *host;
}

void SandboxMachine::Write(const std::string& windowsPath, std::string_view bytes) {
    fs::path host = HostPath(windowsPath);
    fs::create_directories(host.parent_path());
    std::ofstream out(host, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::optional<std::string> SandboxMachine::Read(const std::string& windowsPath) const {
    std::ifstream in(HostPath(windowsPath), std::ios::binary);
    // A file that can't be opened gives nullopt, while an empty one gives an empty string.
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool SandboxMachine::Exists(const std::string& windowsPath) const {
    std::error_code ec;
    // With ec, a file system error counts as not existing; an untranslatable path still throws.
    return fs::exists(HostPath(windowsPath), ec);
}

std::vector<std::string> SandboxMachine::List(const std::string& windowsFolder) const {
    std::vector<std::string> names;
    std::error_code ec;
    // A missing folder gives an empty list. The iterator's order is unspecified, so the names are
    // sorted afterwards.
    for (const auto& entry : fs::directory_iterator(HostPath(windowsFolder), ec))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string SandboxMachine::WritePackage(const package::writer::PackageDraft& draft, const std::string& windowsPath) {
    fs::path host = HostPath(windowsPath);
    fs::create_directories(host.parent_path());
    package::writer::WritePackageFiles(draft, host.string());
    return windowsPath;
}

// Splits at CR LF, and a final CR LF adds no empty line: "a\r\n\r\nb\r\n" gives "a", "" and "b". A
// lone LF stays inside its line.
std::vector<std::string> TextLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

}  // namespace engine_test
