// `vpack try` of a package against a plain copy of the same uncompressed
// files and against raw zlib inflate of the package's blocks, side by side:
// first 20,000 small files (1 to 64 KiB), then one large file.
//
//   install_bench WORK_DIR [SMALL_FILES [BIG_MIB]]
//
// Prints wall times, rates and the peak memory of the process after each
// part. Figures only: nothing here passes or fails.
#include <sys/resource.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "base/lereader.h"
#include "package/contents.h"
#include "package/writer/writer.h"
#include "platform/sandbox/sandbox_host.h"
#include "tools/vpack/try_command.h"

namespace {

namespace fs = std::filesystem;
// One buffer size for writing the sources, copying them and inflating, so the copy and inflate
// timings move data in equal pieces.
constexpr size_t Chunk = 65536;
constexpr size_t FilesPerFolder = 100;

// Text-like data that deflates about 3:1.
void Fill(std::string& data, uint32_t& state) {
    // The text has 61 characters before its terminator, so an index taken modulo 60 stays inside
    // it. Shortening the text means lowering the 60 as well.
    static const char words[] = "setup package volume stream inflate folder shortcut registry ";
    for (char& c : data) {
        state = state * 1103515245u + 12345u;
        // The top byte is below 40 for 40 of its 256 values, so roughly one character in six is an
        // arbitrary byte and the others come from the text. High bits are used because the low
        // bits of such a generator repeat after short periods.
        c = (state >> 24) < 40 ? static_cast<char>(state >> 16) : words[(state >> 16) % 60];
    }
}

// The seed is a local copy that Fill advances, so the sequence runs on from chunk to chunk, while
// the same size and seed give the same file again.
void WriteSource(const fs::path& path, uint64_t size, uint32_t seed) {
    std::ofstream out(path, std::ios::binary);
    std::string chunk;
    for (uint64_t done = 0; done < size; done += chunk.size()) {
        // The last piece may be shorter: 150,000 bytes are written as 65,536, 65,536 and 18,928.
        // The loop advances by the resized length, so it ends exactly at the size.
        chunk.resize(static_cast<size_t>(std::min<uint64_t>(Chunk, size - done)));
        Fill(chunk, seed);
        out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    }
}

// A file's index in Files is also its file number in the package. Bytes must be the sum of the
// uncompressed sizes, since Run divides it by each time to get the rates.
struct Source {
    std::vector<fs::path> Files;
    uint64_t Bytes = 0;
};

// A package of the source files in folders of 100, the uninstaller last.
void WritePackage(const Source& source, const fs::path& package) {
    package::writer::PackageDraft d;
    d.Fields.ReleaseDate = "45000";
    d.Fields.AppFolder = "%PROGRAMFILES%\\Bench";
    package::TComponent component;
    component.Name = "All";
    component.Visible = component.Selected = true;
    auto app = std::make_unique<package::TComponentFolder>();
    app->RawName = "%APPFOLDER%";
    // With 250 files, Part0 holds numbers 0 to 99, Part1 100 to 199 and Part2 200 to 249. Each
    // number must fit the entry's 16 bits.
    for (size_t first = 0; first < source.Files.size(); first += FilesPerFolder) {
        auto folder = std::make_unique<package::TComponentFolder>();
        folder->RawName = "Part" + std::to_string(first / FilesPerFolder);
        std::vector<package::Entry> entries;
        for (size_t i = first; i < std::min(source.Files.size(), first + FilesPerFolder); ++i)
            entries.push_back(package::FileEntry{0x00, static_cast<uint16_t>(i)});
        folder->Entries = package::writer::EncodeEntryBlock(entries, folder->RawName);
        std::string name = folder->RawName;
        app->Children.emplace_back(name, std::move(folder));
    }
    component.Folders->Children.emplace_back("%APPFOLDER%", std::move(app));
    d.Components.push_back(std::move(component));
    // Added in the order of source.Files, because the entries above refer to files by that index.
    for (const fs::path& file : source.Files)
        d.Files.push_back({file.filename().string(), "", file.string(), package::writer::EarliestDosDate, {}});
    // Being last, it leaves the source files' numbers unchanged, and no entry above refers to it.
    // Run relies on this place when it drops the last block position.
    d.Files.push_back({"uninst.exe", "MZ", "", package::writer::EarliestDosDate, {}});
    package::writer::WritePackageFiles(d, package.string());
}

double Seconds(const std::function<void()>& work) {
    auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Every copy lands directly in one folder under its bare file name, so names must be unique across
// the source.
void PlainCopy(const Source& source, const fs::path& into) {
    fs::create_directories(into);
    std::vector<char> buffer(Chunk);
    for (const fs::path& file : source.Files) {
        std::FILE* in = std::fopen(file.c_str(), "rb");
        std::FILE* out = std::fopen((into / file.filename()).c_str(), "wb");
        for (size_t got; (got = std::fread(buffer.data(), 1, Chunk, in)) > 0;) std::fwrite(buffer.data(), 1, got, out);
        std::fclose(in);
        std::fclose(out);
    }
}

// The package position of every file's data block, read the way the
// installer reads them: through a sandbox whose C:\setup.exe is the package.
std::vector<int32_t> BlockPositions(const fs::path& path, const fs::path& reader) {
    platform::sandbox::SandboxHost sandbox(reader);
    auto inside = sandbox.Paths().ToHost("C:\\setup.exe");
    if (!inside) std::abort();
    // Creating a hard link fails when the name is taken, while removing a missing file is no
    // error. The link avoids copying a large package but needs both paths on one file system,
    // which holds as Run puts both below the work folder.
    fs::remove(*inside);
    fs::create_hard_link(path, *inside);
    struct : package::VolumePrompt {
        void AskForVolume(int32_t, const std::string&) override { std::abort(); }
    } never;
    package::Package package(sandbox.host().Files, never, "C:\\setup.exe");
    return package::ReadPackageContents(package).Files.FileDataPos;
}

// Inflates every file's data block of a single-file package into a buffer
// that is thrown away: what zlib alone costs.
uint64_t RawInflate(const fs::path& package, const std::vector<int32_t>& positions) {
    std::FILE* f = std::fopen(package.c_str(), "rb");
    std::vector<unsigned char> in(Chunk), out(Chunk);
    uint64_t produced = 0;
    for (int32_t position : positions) {
        std::fseek(f, position, SEEK_SET);
        unsigned char raw[4];
        // A block starts with its compressed length, four bytes in little-endian order. A short
        // read here ends the whole pass, which shows as a smaller byte count in the printed
        // result.
        if (std::fread(raw, 1, 4, f) != 4) break;
        uint32_t left = base::LoadLe32(raw);
        // Zeroed fields make zlib use its own allocator. Each block is a separate zlib stream, so
        // the cost of starting and ending one per file is part of the figure.
        z_stream z{};
        inflateInit(&z);
        int result = Z_OK;
        while (left > 0 && result == Z_OK) {
            // Limiting the read to what is left of the block keeps the following block's bytes out
            // of this stream.
            size_t n = std::fread(in.data(), 1, std::min<size_t>(Chunk, left), f);
            left -= static_cast<uint32_t>(n);
            z.next_in = in.data();
            z.avail_in = static_cast<uInt>(n);
            do {
                z.next_out = out.data();
                z.avail_out = Chunk;
                result = inflate(&z, Z_NO_FLUSH);
                produced += Chunk - z.avail_out;
            } while (z.avail_out == 0 && result == Z_OK);
        }
        inflateEnd(&z);
    }
    std::fclose(f);
    return produced;
}

// Linux reports this value in KiB. It is a high-water mark for the whole process and never falls,
// so the figure after the second part also covers the first.
double PeakMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void Run(const char* name, const Source& source, const fs::path& work) {
    fs::path package = work / (std::string(name) + "-setup.exe");
    double build = Seconds([&] { WritePackage(source, package); });
    std::ostringstream out, err;
    int code = 0;
    // The command's output goes to string streams, so terminal speed doesn't affect the time. The
    // error text is printed at the end only if the exit code is not 0.
    double tried = Seconds([&] {
        code = vpack::RunTry({"try", package.string(), (work / (std::string(name) + "-machine")).string()}, out, err);
    });
    double copied = Seconds([&] { PlainCopy(source, work / (std::string(name) + "-copy")); });
    // Looked up outside the timed calls, so that raw inflate is not charged for opening the
    // package and reading its contents.
    std::vector<int32_t> positions = BlockPositions(package, work / (std::string(name) + "-reader"));
    positions.pop_back();  // the uninstaller
    uint64_t inflated = 0;
    double raw = Seconds([&] { inflated = RawInflate(package, positions); });
    double mib = static_cast<double>(source.Bytes) / (1 << 20);
    std::printf("%-6s %6zu files, %8.1f MiB (package %.1f MiB, built in %.1f s)\n", name, source.Files.size(), mib,
                static_cast<double>(fs::file_size(package)) / (1 << 20), build);
    std::printf("  vpack try    %7.2f s  %7.1f MiB/s  %5.2f x copy  exit %d\n", tried, mib / tried, tried / copied,
                code);
    std::printf("  plain copy   %7.2f s  %7.1f MiB/s\n", copied, mib / copied);
    std::printf("  raw inflate  %7.2f s  %7.1f MiB/s  (%llu bytes)\n", raw, mib / raw,
                static_cast<unsigned long long>(inflated));
    std::printf("  peak memory so far %.1f MiB\n", PeakMiB());
    if (code != 0) std::printf("%s", err.str().c_str());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: install_bench WORK_DIR [SMALL_FILES [BIG_MIB]]\n");
        return 2;
    }
    fs::path work = argv[1];
    size_t smallFiles = argc > 2 ? std::stoul(argv[2]) : 20000;
    uint64_t bigMib = argc > 3 ? std::stoull(argv[3]) : 1024;
    // Deletes everything already in WORK_DIR, and the end of main deletes the folder itself, so it
    // must hold nothing worth keeping.
    fs::remove_all(work);
    fs::create_directories(work / "small-src");
    fs::create_directories(work / "big-src");

    Source small;
    uint32_t sizes = 7;
    for (size_t i = 0; i < smallFiles; ++i) {
        sizes = sizes * 1103515245u + 12345u;
        // The remainder is 0 to 64,511, giving sizes from 1,024 to 65,535 bytes. The fixed start
        // of 7 repeats the same sizes on every run: the first shifted value, 13,397,077, leaves
        // 43,093, so f0.dat has 44,117 bytes.
        uint64_t size = 1024 + (sizes >> 8) % (63 * 1024);
        fs::path file = work / "small-src" / ("f" + std::to_string(i) + ".dat");
        WriteSource(file, size, static_cast<uint32_t>(i + 1));
        small.Files.push_back(file);
        small.Bytes += size;
    }
    Run("small", small, work);

    Source big;
    big.Files.push_back(work / "big-src" / "big.dat");
    // Shifting by 20 turns MiB into bytes: the default 1024 becomes 1,073,741,824.
    big.Bytes = bigMib << 20;
    WriteSource(big.Files[0], big.Bytes, 99);
    Run("big", big, work);
    fs::remove_all(work);
    return 0;
}
