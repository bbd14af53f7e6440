// Streams one large file block out of a package to a file, through the counted
// package stream and the streaming inflater, and side by side through plain
// zlib inflate with the same 64 KiB chunks, and once more through the
// streaming inflater with the extractor's size and CRC-32 check of every
// chunk. Prints the rates in MiB per second of processor time (best of 5
// rounds each) and the peak memory of the process; run once per size to
// compare peaks.
//
//   stream_bench SIZE_MIB WORK_DIR
#include <sys/resource.h>
#include <zlib.h>

#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "base/lereader.h"
#include "bench/one_block_package.h"
#include "engine/file_data_check.h"
#include "package/streams.h"
#include "platform/sandbox/sandbox_host.h"

namespace {

namespace fs = std::filesystem;
constexpr size_t Chunk = 65536;

class NoPrompt : public package::VolumePrompt {
public:
    void AskForVolume(int32_t, const std::string&) override { std::abort(); }
};

// Text-like data that deflates about 3:1, generated chunk by chunk.
void FillChunk(std::vector<unsigned char>& chunk, uint32_t& state) {
    static const char words[] = "setup package volume stream inflate folder shortcut registry ";
    for (size_t i = 0; i < chunk.size(); ++i) {
        state = state * 1103515245u + 12345u;
        chunk[i] = (state >> 24) < 40 ? static_cast<unsigned char>(state >> 16) : words[(state >> 16) % 60];
    }
}

// The processor time of the process (user and system): on a machine shared
// with other work it varies far less than the wall clock.
double CpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// The CRC-32 of a file on the host, for the check's expected value.
uint32_t PlainCrc(const fs::path& path) {
    std::FILE* in = std::fopen(path.c_str(), "rb");
    std::vector<unsigned char> buffer(Chunk);
    uLong crc = 0;
    for (size_t got; (got = std::fread(buffer.data(), 1, Chunk, in)) > 0;)
        crc = crc32(crc, buffer.data(), static_cast<uInt>(got));
    std::fclose(in);
    return static_cast<uint32_t>(crc);
}

double PlainInflate(const fs::path& package, const fs::path& output) {
    double start = CpuSeconds();
    std::FILE* in = std::fopen(package.c_str(), "rb");
    std::FILE* out = std::fopen(output.c_str(), "wb");
    std::fseek(in, 152, SEEK_SET);
    unsigned char len[4];
    if (std::fread(len, 1, 4, in) != 4) std::abort();
    uint32_t remaining = base::LoadLe32(len);
    z_stream z{};
    inflateInit(&z);
    std::vector<unsigned char> src(Chunk), dst(Chunk);
    int result = Z_OK;
    while (result != Z_STREAM_END) {
        if (z.avail_in == 0) {
            size_t got = std::fread(src.data(), 1, std::min<size_t>(Chunk, remaining), in);
            if (got == 0) break;
            remaining -= static_cast<uint32_t>(got);
            z.next_in = src.data();
            z.avail_in = static_cast<uInt>(got);
        }
        z.next_out = dst.data();
        z.avail_out = Chunk;
        result = inflate(&z, Z_NO_FLUSH);
        if (result < 0) std::abort();
        std::fwrite(dst.data(), 1, Chunk - z.avail_out, out);
    }
    inflateEnd(&z);
    std::fclose(out);
    std::fclose(in);
    return CpuSeconds() - start;
}

// With `check`, every chunk also goes through the extractor's check before
// it is written.
double PackageStreams(platform::Host& host, const std::string& packagePath, const fs::path& output,
                      engine::FileDataCheck* check = nullptr) {
    double start = CpuSeconds();
    NoPrompt prompt;
    package::Package p(host.Files, prompt, packagePath);
    p.OpenPackage();
    p.SeekPackage(152);
    package::TSetupDataFileStream counted(p);
    counted.Remaining = static_cast<int32_t>(p.ReadU32());
    package::TDecompressionStream inflater(
        counted, check ? package::TDecompressionStream::Adler32::Skip : package::TDecompressionStream::Adler32::Check);
    std::FILE* out = std::fopen(output.c_str(), "wb");
    std::vector<char> buffer(Chunk);
    while (int32_t got = inflater.Read(buffer.data(), static_cast<int32_t>(Chunk))) {
        if (check && !check->Add(buffer.data(), static_cast<size_t>(got))) std::abort();
        std::fwrite(buffer.data(), 1, static_cast<size_t>(got), out);
    }
    std::fclose(out);
    if (check && !check->Matches()) std::abort();
    return CpuSeconds() - start;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: stream_bench SIZE_MIB WORK_DIR\n");
        return 2;
    }
    size_t mib = std::strtoul(argv[1], nullptr, 10);
    fs::path work = argv[2];
    fs::create_directories(work / "c");
    fs::path package = work / "c" / "setup.exe";
    uint32_t state = 1;
    bench::WriteDeflatedPackage(package, mib << 20, 6, Chunk,
                                [&state](std::vector<unsigned char>& piece) { FillChunk(piece, state); });
    platform::sandbox::SandboxHost sandbox(work);

    double plain = 1e9, ours = 1e9, checked = 1e9;
    for (int round = 0; round < 5; ++round) {
        plain = std::min(plain, PlainInflate(package, work / "plain.out"));
        ours = std::min(ours, PackageStreams(sandbox.host(), "C:\\setup.exe", work / "ours.out"));
        engine::FileDataCheck check(static_cast<int32_t>(fs::file_size(work / "plain.out")),
                                    PlainCrc(work / "plain.out"));
        checked = std::min(checked, PackageStreams(sandbox.host(), "C:\\setup.exe", work / "ours.out", &check));
    }
    if (fs::file_size(work / "plain.out") != fs::file_size(work / "ours.out")) {
        std::fprintf(stderr, "outputs differ\n");
        return 1;
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    double size = static_cast<double>(mib);
    std::printf(
        "%zu MiB: plain zlib %.0f MiB/s, package streams %.0f MiB/s (%.1f %% of plain), "
        "with the size and CRC-32 check %.0f MiB/s (%+.1f %% time), peak RSS %.1f MiB\n",
        mib, size / plain, size / ours, 100.0 * plain / ours, size / checked, 100.0 * (checked - ours) / ours,
        static_cast<double>(usage.ru_maxrss) / 1024.0);
    fs::remove_all(work);
    return 0;
}
