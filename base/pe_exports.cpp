#include "base/pe_exports.h"

namespace base {

namespace {

constexpr size_t ExportDirectorySize = 40;
// Export names longer than this are not names a caller looks for.
constexpr size_t NameLimit = 1024;
// Names lead to 16-bit ordinals: a directory that claims more is damaged.
constexpr uint32_t MaxNames = 0x10000;

struct ExportTables {
    uint32_t FunctionCount, NameCount, Functions, Names, Ordinals;
};

std::optional<ExportTables> ReadExportTables(PeImage& image) {
    PeDirectory directory = image.Directory(pe::ExportDirectory);
    std::string b;
    if (directory.Rva == 0 || !image.ReadRva(directory.Rva, ExportDirectorySize, b)) return std::nullopt;
    return ExportTables{PeU32(b, 20), PeU32(b, 24), PeU32(b, 28), PeU32(b, 32), PeU32(b, 36)};
}

// The address table's entry for `ordinal` (an index into it) is a routine.
bool LeadsToRoutine(PeImage& image, const ExportTables& tables, uint16_t ordinal) {
    std::string b;
    if (ordinal >= tables.FunctionCount) return false;
    return image.ReadRva(tables.Functions + uint32_t{ordinal} * 4, 4, b) && PeU32(b, 0) != 0;
}

}  // namespace

bool ExportsByName(PeImage& image, std::string_view name) {
    std::optional<ExportTables> tables = ReadExportTables(image);
    if (!tables || tables->NameCount > MaxNames) return false;
    std::string b;
    // One entry at a time: a count from a damaged directory allocates nothing.
    for (uint32_t i = 0; i < tables->NameCount; ++i) {
        if (!image.ReadRva(tables->Names + i * 4, 4, b)) return false;
        std::optional<std::string> exported = image.ReadString(PeU32(b, 0), NameLimit);
        if (!exported || *exported != name) continue;
        if (!image.ReadRva(tables->Ordinals + i * 2, 2, b)) return false;
        return LeadsToRoutine(image, *tables, PeU16(b, 0));
    }
    return false;
}

}  // namespace base
