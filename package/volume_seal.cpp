/*
 * Builds and parses the 44-byte seal record and holds the later volumes of a split package against
 * it. CheckSignedVolumes is the gate: a split package with a signed first file goes on to
 * CheckSealedVolumes, which reads the seal, runs the volumes through LaterVolumesDigest and throws
 * when the digests differ. The package must have been opened before, since both its VolumeSize and
 * the DataOffset that locates the seal are set by OpenPackage.
 */
#include "package/volume_seal.h"

#include <cstring>

#include "base/errors.h"
#include "base/le_bytes.h"
#include "base/pe_image.h"

namespace package {

namespace {

constexpr std::string_view SealMagic = "CBVSEAL1";
constexpr uint32_t CertificateDirectory = 4;

// A file's bytes for the PE reader.
class FileRange : public base::ByteRange {
public:
    explicit FileRange(platform::File& file) : file_(file) {
        auto size = file_.Size();
        // A size that cannot be had counts as 0, so that Read then refuses any read of one byte or
        // more.
        size_ = size ? static_cast<uint64_t>(*size) : 0;
    }
    uint64_t Size() const override { return size_; }
    bool Read(uint64_t offset, size_t count, std::string& out) override {
        // Subtracting, rather than adding offset and count, cannot wrap round: with size 100,
        // offset 90 and count 20, 20 > 10 refuses the read.
        if (offset > size_ || count > size_ - offset) return false;
        out.resize(count);
        return file_.Seek(static_cast<int64_t>(offset)) &&
               platform::ReadExact(file_, out.data(), static_cast<uint32_t>(count));
    }

private:
    platform::File& file_;
    uint64_t size_ = 0;
};

}  // namespace

std::string EncodeVolumeSeal(const VolumeSeal& seal) {
    std::string bytes(SealMagic);
    base::AppendLe32(bytes, seal.Volumes);
    bytes.append(reinterpret_cast<const char*>(seal.Digest.data()), seal.Digest.size());
    return bytes;
}

std::optional<VolumeSeal> DecodeVolumeSeal(std::string_view bytes) {
    // The exact size is what makes the fixed offsets below valid: 8 bytes of magic, 4 of count and
    // 32 of digest are 44.
    if (bytes.size() != VolumeSealSize || !bytes.starts_with(SealMagic)) return std::nullopt;
    VolumeSeal seal;
    seal.Volumes = base::LoadLe32(bytes.data() + SealMagic.size());
    std::memcpy(seal.Digest.data(), bytes.data() + SealMagic.size() + 4, seal.Digest.size());
    return seal;
}

// Hashing the length first fixes where a volume ends; without it, bytes moved from the end of one
// volume to the start of the next would give the same digest. A size of 5 GiB (0x140000000) goes
// in as the low half 0x40000000, then the high half 1.
void LaterVolumesDigest::BeginVolume(uint64_t size) {
    ++volumes_;
    std::string length;
    base::AppendLe32(length, static_cast<uint32_t>(size));
    base::AppendLe32(length, static_cast<uint32_t>(size >> 32));
    hash_.Update(length);
}

// Finishes the hash, so it comes after the last Update. The count starts at 1 for the first file:
// after volumes 2 and 3 it is 3.
VolumeSeal LaterVolumesDigest::Seal() { return {volumes_, hash_.Final()}; }

std::optional<VolumeSeal> ReadVolumeSeal(Package& package) {
    // With fewer bytes than a seal before the data, the offset below would be negative.
    if (package.DataOffset < VolumeSealSize) return std::nullopt;
    auto sealSize = static_cast<uint32_t>(VolumeSealSize);
    std::string bytes = package.ReadFirstFileBytes(int64_t{package.DataOffset} - sealSize, sealSize);
    return DecodeVolumeSeal(bytes);
}

bool IsSignedFile(platform::FileSystem& files, const std::string& path) {
    auto file = files.OpenRead(path);
    if (!file) return false;
    FileRange range(**file);
    std::optional<base::PeImage> image = base::PeImage::Read(range);
    if (!image) return false;
    // The certificate table's "RVA" is a file offset.
    base::PeDirectory certificates = image->Directory(CertificateDirectory);
    return certificates.Size > 0 && certificates.Rva > 0 && certificates.Rva < range.Size();
}

void CheckSignedVolumes(Package& package, platform::FileSystem& files) {
    if (package.IsMultiVolume() && IsSignedFile(files, package.Path())) CheckSealedVolumes(package);
}

void CheckSealedVolumes(Package& package) {
    if (!package.IsMultiVolume()) return;
    std::optional<VolumeSeal> seal = ReadVolumeSeal(package);
    if (!seal) return;
    LaterVolumesDigest digest;
    // The count comes from the seal, not from the files on disk, so a volume that is not there is
    // asked for rather than skipped.
    for (uint32_t number = 2; number <= seal->Volumes; ++number)
        package.ReadVolumeFile(
            static_cast<int32_t>(number), [&](uint64_t size) { digest.BeginVolume(size); },
            [&](std::string_view bytes) { digest.Update(bytes); });
    if (digest.Seal().Digest != seal->Digest)
        throw base::EDamagedPackage("The setup package " + package.Path() +
                                    " is damaged: its volume files are not "
                                    "those its signed first file was built with. A volume was changed or replaced; "
                                    "nothing was installed.");
}

}  // namespace package
