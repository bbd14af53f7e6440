// The structure of a Windows program or library (a PE image): its headers,
// its data directories and its sections, and reading by relative virtual
// address (RVA). The bytes come from outside: every offset and count is
// checked against the file before it is followed, and nothing is allocated
// beyond what the file holds.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace base {

// Random access to a file's bytes.
class ByteRange {
public:
    virtual ~ByteRange() = default;
    virtual uint64_t Size() const = 0;
    // `count` bytes at `offset` into `out`; false when the file is shorter.
    virtual bool Read(uint64_t offset, size_t count, std::string& out) = 0;
};

// A ByteRange over bytes in memory, which must outlive it.
class MemoryRange : public ByteRange {
public:
    explicit MemoryRange(std::string_view bytes) : bytes_(bytes) {}
    uint64_t Size() const override { return bytes_.size(); }
    bool Read(uint64_t offset, size_t count, std::string& out) override;

private:
    std::string_view bytes_;
};

namespace pe {
inline constexpr uint16_t MachineI386 = 0x14C;
inline constexpr uint32_t ExportDirectory = 0;
inline constexpr uint32_t ResourceDirectory = 2;
}  // namespace pe

// The RVA and size of one data directory; Rva 0 when the image has none.
struct PeDirectory {
    uint32_t Rva = 0, Size = 0;
};

class PeImage {
public:
    // The DOS and PE headers and the section table of the file; nothing when
    // it is not a PE image or its headers are cut short. `file` must
    // outlive the image.
    static std::optional<PeImage> Read(ByteRange& file);

    uint16_t Machine() const { return machine_; }
    bool IsPe32Plus() const { return pe32Plus_; }
    // IMAGE_FILE_DLL: a library, not a program.
    bool IsLibrary() const { return (characteristics_ & 0x2000) != 0; }
    // Data directory `index` (pe::ExportDirectory, ...).
    PeDirectory Directory(uint32_t index) const;

    // `count` bytes at an RVA, which must lie within one section's raw data.
    bool ReadRva(uint32_t rva, size_t count, std::string& out);
    // The zero-terminated string at an RVA, without its terminator; nothing
    // when no terminator comes within `limit` bytes or the section's end.
    std::optional<std::string> ReadString(uint32_t rva, size_t limit);

private:
    struct Section {
        uint32_t VirtualAddress, RawSize, RawOffset;
    };

    explicit PeImage(ByteRange& file) : file_(&file) {}
    bool ReadHeaders();
    bool ReadSections(uint64_t at, uint16_t count);
    // The section whose raw data hold `rva`, and how far into them it lies.
    const Section* SectionOf(uint32_t rva, uint64_t& into) const;

    ByteRange* file_;
    uint16_t machine_ = 0, characteristics_ = 0;
    bool pe32Plus_ = false;
    std::vector<PeDirectory> directories_;
    std::vector<Section> sections_;
};

// Little-endian values in bytes already read and checked for length.
uint16_t PeU16(const std::string& bytes, size_t at);
uint32_t PeU32(const std::string& bytes, size_t at);

}  // namespace base
