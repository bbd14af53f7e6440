// Prints what a setup package holds, section by section, and checks every
// file's data against its size and CRC-32. It reads through the platform
// layer of the build: the real Win32 file functions in the Windows build, the
// sandbox natively (with the package path given as a host path), so that the
// two outputs can be compared line by line.
//
//   pkginfo PACKAGE
#include <cstdio>
#include <filesystem>
#include <string>

#include "base/errors.h"
#include "package/contents.h"
#include "package/read_everything.h"

#ifdef _WIN32
#include "platform/win32/win32_host.h"
#else
#include <unistd.h>

#include "platform/sandbox/sandbox_host.h"
#endif

namespace {

class GiveUp : public package::VolumePrompt {
public:
    void AskForVolume(int32_t number, const std::string& path) override {
        throw base::Exception("volume " + std::to_string(number) + " is missing: " + path);
    }
};

void PrintFolder(const package::TComponentFolder& folder, const std::string& indent) {
    for (const auto& [name, child] : folder.Children) {
        std::printf("%s%s (raw %s)%s, %zu entries\n", indent.c_str(), name.c_str(), child->RawName.c_str(),
                    child->Shared ? ", shared" : "", package::DecodeEntries(child->Entries, name).size());
        PrintFolder(*child, indent + "  ");
    }
}

void Print(const package::PackageContents& c) {
    std::printf("volume size %d, data offset %u, %zu texts\n", c.VolumeSize, c.DataOffset, c.Header.Texts.size());
    std::printf("product: %s %s by %s\n", c.Fields.ProductName.c_str(), c.Fields.ProductVersion.c_str(),
                c.Fields.Publisher.c_str());
    for (const auto& s : c.StartupFiles)
        std::printf("start-up %s: %s, %zu bytes\n", s.Role.c_str(), s.Name.c_str(), s.Data.size());
    for (const auto& component : c.Components) {
        std::printf("component %s%s%s\n", component.Name.c_str(), component.Visible ? " visible" : "",
                    component.Selected ? " selected" : "");
        PrintFolder(*component.Folders, "  ");
    }
    const auto& t = c.Files;
    for (uint32_t i = 0; i < t.Count(); ++i)
        std::printf("file %u %s pos %d size %d crc %08x date %08x\n", i, t.FileNameOf(i).c_str(), t.FileDataPos[i],
                    t.FileSizes[i], t.FileCrcs[i], static_cast<uint32_t>(t.FileDates[i]));
    std::printf("registry block %zu bytes, %zu file types, finish flags %02x\n", c.RegistryData.size(),
                c.FileTypes.size(), c.Finish.FinishFlags);
    std::printf("every file's data match their size and CRC-32\n");
}

#ifdef _WIN32
// The real Win32 layer, with the path as given.
class PackageHost {
public:
    explicit PackageHost(std::string path) : path_(std::move(path)) {}
    platform::FileSystem& Files() { return win32_.host().Files; }
    const std::string& Path() const { return path_; }

private:
    platform::win32::Win32Host win32_;
    std::string path_;
};
#else
// The sandbox, with drive C: linked to the package's folder.
class PackageHost {
public:
    explicit PackageHost(const std::string& hostPath)
        : root_(MakeRoot(std::filesystem::absolute(hostPath).parent_path())),
          sandbox_(root_),
          path_("C:\\" + std::filesystem::path(hostPath).filename().string()) {}
    ~PackageHost() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    platform::FileSystem& Files() { return sandbox_.host().Files; }
    const std::string& Path() const { return path_; }

private:
    static std::filesystem::path MakeRoot(const std::filesystem::path& folder) {
        auto root = std::filesystem::temp_directory_path() / ("pkginfo-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root);
        std::filesystem::create_directory_symlink(folder, root / "c");
        return root;
    }

    std::filesystem::path root_;
    platform::sandbox::SandboxHost sandbox_;
    std::string path_;
};
#endif

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: pkginfo PACKAGE\n");
        return 2;
    }
    try {
        PackageHost host(argv[1]);
        GiveUp prompt;
        package::Package p(host.Files(), prompt, host.Path());
        Print(package::ReadEverything(p));
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pkginfo: %s\n", e.what());
        return 1;
    }
}
