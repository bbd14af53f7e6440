// Byte-level fixtures for the lowest layers: a package image laid out by hand,
// cut into volume files, and zlib blocks.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/fresh_host.h"

namespace test_support {

std::string Le32(uint32_t value);
// One zlib stream of `data`.
std::string Deflate(std::string_view data, int level = 6);
// One zlib stream of `count` zero bytes, deflated piece by piece: never held
// whole, however large.
std::string DeflateZeros(size_t count);
// One zlib stream of `data` made with a preset dictionary: its header sets
// the dictionary flag (78 BB) and names the dictionary's Adler-32.
std::string DeflateWithDictionary(std::string_view data, std::string_view dictionary);
// A compressed block: the Int32 length, then the zlib stream.
std::string Block(std::string_view data);
// A package image: a 148-byte bootstrap whose byte 144 holds the data offset
// 148, then VolumeSize, then `rest`.
std::string PackageImage(int32_t volumeSize, std::string_view rest);
// The image cut into volume files of `volumeSize` bytes (the last shorter).
std::vector<std::string> SplitVolumes(std::string_view image, size_t volumeSize);
// Deterministic bytes that deflate hardly at all.
std::string NoiseBytes(size_t count, uint32_t seed = 1);

// Writes the volumes as name.exe, name.002, ... in the host's scratch folder;
// returns the first file's path.
std::string WriteVolumes(FreshHost& host, const std::vector<std::string>& volumes, const std::string& name = "setup");

}  // namespace test_support
