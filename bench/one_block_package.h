// Packages of one data block for the benchmarks: 144 bytes standing in for
// the bootstrap, the data offset 148, no volume size, then the block (its
// length, then its zlib data) at 152.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <vector>

namespace bench {

// Everything before the block's zlib data, its length `blockLength`.
void WriteOneBlockHead(std::FILE* f, uint32_t blockLength);

// A package whose block holds `bytes` made by `fill`, one piece of up to
// `pieceBytes` at a time, deflated at `level` straight to the file. The
// pieces' size is also what writing adds to the process's peak memory.
void WriteDeflatedPackage(const std::filesystem::path& path, size_t bytes, int level, size_t pieceBytes,
                          const std::function<void(std::vector<unsigned char>& piece)>& fill);

}  // namespace bench
