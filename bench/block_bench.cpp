// The peak memory of reading one compressed block whole (ReadCompressedBlock),
// and of streaming one data block, for blocks made to cost memory: one case
// per run, so that the process's peak is the case's own.
//
//   block_bench CASE WORK_DIR
//
// Cases: dictionary (a 20-byte block whose zlib header asks for a preset
// dictionary), cap (zeros, exactly the cap), past-cap (zeros, one byte more),
// noise (192 MiB that do not deflate: the compressed bytes are as large as
// the result), stream-dictionary (the 20-byte block through the streaming
// inflater). Prints the outcome, the time and the peak RSS. Figures only.
#include <sys/resource.h>
#include <zlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "base/errors.h"
#include "bench/one_block_package.h"
#include "package/compressed.h"
#include "package/streams.h"
#include "platform/sandbox/sandbox_host.h"

namespace {

namespace fs = std::filesystem;

class NoPrompt : public package::VolumePrompt {
public:
    void AskForVolume(int32_t, const std::string&) override { std::abort(); }
};

void Zeros(std::vector<unsigned char>& piece) { std::memset(piece.data(), 0, piece.size()); }
void Noise(std::vector<unsigned char>& piece) {
    static uint32_t x = 12345;
    for (unsigned char& c : piece) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        c = static_cast<unsigned char>(x);
    }
}

// 78 BB names a preset dictionary; the rest is any deflate data.
void WriteDictionaryPackage(const fs::path& path) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    bench::WriteOneBlockHead(f, 20);
    const unsigned char block[20] = {0x78, 0xBB, 0x1C, 0x2A, 0x05, 0x6B, 0x4B, 0x4C, 0x4A, 0x4E,
                                     0x49, 0x4D, 0x4B, 0xCF, 0xC8, 0x04, 0x00, 0x11, 0x22, 0x33};
    std::fwrite(block, 1, sizeof block, f);
    std::fclose(f);
}

double PeakMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

std::string ReadWhole(platform::Host& host) {
    NoPrompt prompt;
    package::Package p(host.Files, prompt, "C:\\setup.exe");
    p.OpenPackage();
    std::string data = package::ReadCompressedBlock(p);
    return std::to_string(data.size()) + " bytes";
}

std::string Stream(platform::Host& host) {
    NoPrompt prompt;
    package::Package p(host.Files, prompt, "C:\\setup.exe");
    p.OpenPackage();
    package::TSetupDataFileStream counted(p);
    counted.Remaining = 20;
    p.ReadPackage(std::vector<char>(4).data(), 4);
    package::TDecompressionStream inflater(counted);
    std::vector<char> buffer(65536);
    int64_t total = 0;
    while (int32_t got = inflater.Read(buffer.data(), 65536)) total += got;
    return std::to_string(total) + " bytes, " + (inflater.Finished() ? "finished" : "unfinished");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: block_bench dictionary|cap|past-cap|noise|stream-dictionary WORK_DIR\n");
        return 2;
    }
    std::string which = argv[1];
    fs::path work = argv[2];
    fs::create_directories(work / "c");
    fs::path package = work / "c" / "setup.exe";
    if (which == "dictionary" || which == "stream-dictionary") WriteDictionaryPackage(package);
    else if (which == "cap") bench::WriteDeflatedPackage(package, package::MaxInflatedBlock, 9, 1 << 20, Zeros);
    else if (which == "past-cap")
        bench::WriteDeflatedPackage(package, package::MaxInflatedBlock + 1, 9, 1 << 20, Zeros);
    else if (which == "noise") bench::WriteDeflatedPackage(package, 192u << 20, 1, 1 << 20, Noise);
    else {
        std::fprintf(stderr, "unknown case %s\n", which.c_str());
        return 2;
    }
    platform::sandbox::SandboxHost sandbox(work);
    double before = PeakMiB();
    auto start = std::chrono::steady_clock::now();
    std::string outcome;
    try {
        outcome = which == "stream-dictionary" ? Stream(sandbox.host()) : ReadWhole(sandbox.host());
    } catch (const base::Exception& e) {
        outcome = std::string("raised \"") + e.what() + "\"";
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%-18s block of %.1f MiB: %s in %.2f s; peak RSS %.1f MiB (%.1f MiB before reading)\n", which.c_str(),
                static_cast<double>(fs::file_size(package) - 156) / (1 << 20), outcome.c_str(), seconds, PeakMiB(),
                before);
    fs::remove_all(work);
    return 0;
}
