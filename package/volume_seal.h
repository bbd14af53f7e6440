// The seal of a split package: the first volume carries the SHA-256 of every
// later volume, so that a signature of the first volume (Authenticode, put on
// by the publisher) covers them all; CRC-32, which the file table holds, stops
// no forger. vpack writes the seal between the bootstrap and DataOffset,
// where no reader reads package data, so a sealed package reads as before:
//
//     "CBVSEAL1"   8 bytes
//     volumes      4 bytes, little-endian: how many files the package has
//     digest      32 bytes: SHA-256 over volume 2, 3 ... in order, each as
//                 its length (8 bytes, little-endian) and then its bytes
//
// ending at DataOffset. When the first file of a sealed package is signed,
// the installation reads every later volume and compares the digest before
// it writes anything.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/sha256.h"
#include "package/volumes.h"

namespace package {

inline constexpr size_t VolumeSealSize = 44;

struct VolumeSeal {
    uint32_t Volumes = 0;
    base::Sha256Digest Digest{};
};

std::string EncodeVolumeSeal(const VolumeSeal& seal);
// Nothing when the bytes are not a seal.
std::optional<VolumeSeal> DecodeVolumeSeal(std::string_view bytes);

// The digest of the later volumes, fed volume by volume.
class LaterVolumesDigest {
public:
    void BeginVolume(uint64_t size);
    void Update(std::string_view bytes) { hash_.Update(bytes); }
    VolumeSeal Seal();

private:
    base::Sha256 hash_;
    uint32_t volumes_ = 1;
};

// The seal just before the package's DataOffset, when its first file has one.
std::optional<VolumeSeal> ReadVolumeSeal(Package& package);

// Whether the package's first file carries a signature (a PE image with a
// certificate table).
bool IsSignedFile(platform::FileSystem& files, const std::string& path);

// For a sealed package: reads every later volume (asking for a missing one
// as reading does) and raises EDamagedPackage, naming the package, when they
// are not the volumes the seal was made of. Does nothing for a package
// without a seal (one file, or written before seals).
void CheckSealedVolumes(Package& package);

// CheckSealedVolumes when the package's first file is signed: an unsigned
// package claims no origin, and its volumes are read as they come.
void CheckSignedVolumes(Package& package, platform::FileSystem& files);

}  // namespace package
