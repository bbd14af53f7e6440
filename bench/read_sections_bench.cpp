// Reads every section of a package with 65,535 files spread over 255
// components (each with a folder tree), as the load sequence does, and prints
// the time. The package is written once by the writer into a work folder.
//
//   read_sections_bench WORK_DIR [--keep]
//
// With --keep the package stays as WORK_DIR/c/setup.exe, for timing the real
// setup.exe's start on it under Wine.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "package/contents.h"
#include "package/writer/writer.h"
#include "platform/sandbox/sandbox_host.h"

namespace {

namespace fs = std::filesystem;
using namespace package;

// The package is written as one volume, so a request for another ends the run with the path that
// was asked for.
class NoPrompt : public VolumePrompt {
public:
    void AskForVolume(int32_t, const std::string& path) override { throw std::runtime_error("missing " + path); }
};

// Builds the draft in memory with one byte of content per ordinary file, so that the package's
// weight lies in its tables and folder trees and not in file data.
writer::PackageDraft LargeDraft() {
    constexpr int Components = 255, FilesPerFolder = 32;
    writer::PackageDraft d;
    d.Texts = writer::DefaultTexts();
    d.Fields.Publisher = "Cobblestow Bench";
    d.Fields.ProductName = "Large";
    d.Fields.ProductVersion = "1.0";
    d.Fields.ReleaseDate = "45413";
    d.Fields.AppFolder = "%PROGRAMFILES%\\Large";
    const size_t fileCount = 65535;
    d.Files.reserve(fileCount);
    // Stops one short of fileCount to leave the last number, 65,534, to the uninstaller. The
    // content is the low byte of the index, so files 0 and 256 hold the same byte.
    for (size_t i = 0; i + 1 < fileCount; ++i)
        d.Files.push_back({"file" + std::to_string(i) + ".dat", std::string(1, static_cast<char>(i)), "", 0, {}});
    d.Files.push_back({"UnVantle.exe", "uninstaller", "", 0, {}});
    uint16_t next = 0;
    for (int c = 0; c < Components; ++c) {
        TComponent component;
        component.Name = "Component " + std::to_string(c);
        component.Visible = true;
        auto top = std::make_unique<TComponentFolder>();
        top->RawName = "%APPFOLDER%\\Part" + std::to_string(c);
        // Eight subfolders of 32 files make 256 files per component, and 255 components use the
        // numbers 0 to 65,279. Adding 1u compares in a type wider than 16 bits, so the sum cannot
        // wrap, and the bound keeps the uninstaller's number out of the entries.
        while (next + 1u < fileCount && top->Children.size() < 8) {
            auto sub = std::make_unique<TComponentFolder>();
            sub->RawName = "Sub" + std::to_string(top->Children.size());
            std::vector<Entry> entries;
            for (int k = 0; k < FilesPerFolder && next + 1u < fileCount; ++k) entries.push_back(FileEntry{0, next++});
            sub->Entries = EncodeEntries(entries);
            std::string name = sub->RawName;
            top->Children.emplace_back(name, std::move(sub));
        }
        std::string name = top->RawName;
        component.Folders->Children.emplace_back(name, std::move(top));
        d.Components.push_back(std::move(component));
    }
    return d;
}

}  // namespace

int main(int argc, char** argv) {
    bool keep = argc == 3 && std::string(argv[2]) == "--keep";
    if (argc != 2 && !keep) {
        std::fprintf(stderr, "usage: read_sections_bench WORK_DIR [--keep]\n");
        return 2;
    }
    fs::path work = argv[1];
    fs::create_directories(work / "c");
    auto volumes = writer::WritePackage(LargeDraft());
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the sandbox opens it. The folder c under WORK_DIR serves as the sandbox's drive C:.
    std::ofstream(work / "c" / "setup.exe", std::ios::binary) << volumes[0];

    platform::sandbox::SandboxHost sandbox(work);
    double best = 1e9;
    size_t files = 0, components = 0;
    // Each round opens the package anew and reads it in full. The shortest time is kept, since a
    // cold cache or other processes can only add to it; the starting value of 1e9 gives way to the
    // first round.
    for (int round = 0; round < 5; ++round) {
        auto start = std::chrono::steady_clock::now();
        NoPrompt prompt;
        Package p(sandbox.host().Files, prompt, "C:\\setup.exe");
        PackageContents contents = ReadPackageContents(p);
        UpdateRequired(contents.Components);
        // Taken before the round's objects are destroyed, so freeing the contents is not in the
        // figure.
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        files = contents.Files.Count();
        components = contents.Components.size();
    }
    std::printf("read every section of a package with %zu files and %zu components: %.1f ms (best of 5)\n", files,
                components, best * 1000);
    // Removes all of WORK_DIR, including whatever it held before the run.
    if (!keep) fs::remove_all(work);
    return 0;
}
