// Writes a seed corpus for the package reader fuzzer: complete packages made
// by the writer, small enough for the fuzzer to mutate quickly.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "package/writer/writer.h"
#include "tests/support/full_draft.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_seeds CORPUS_DIR\n");
        return 2;
    }
    std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    int n = 0;
    for (size_t bigFile : {0, 64, 2000}) {
        auto volumes = package::writer::WritePackage(writer_test::FullDraft(0, bigFile));
        std::ofstream(dir / ("seed-" + std::to_string(n++)), std::ios::binary) << volumes[0];
    }
    package::writer::PackageDraft minimal;
    minimal.Files.push_back({"UnVantle.exe", "uninstaller", "", 0, {}});
    std::ofstream(dir / ("seed-" + std::to_string(n++)), std::ios::binary) << package::writer::WritePackage(minimal)[0];
    return 0;
}
