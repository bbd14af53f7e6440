/*
 * Decides whether four bytes of the bootstrap can be overwritten with the data offset. It follows
 * the pointer in the DOS header to the PE header and accepts the image if that header starts late
 * enough or the bytes fall on an unused symbol count. Anything without both signatures passes
 * unexamined.
 */
#include "package/writer/bootstrap_image.h"

#include "base/lereader.h"
#include "package/writer/draft_checks.h"

namespace package::writer {

namespace {

constexpr size_t PeHeaderPointerAt = 60;
constexpr size_t DataOffsetEnd = 148;
constexpr size_t HeaderAtGnuPlace = 128;
// In the file header behind the four-byte signature.
constexpr size_t SymbolTablePointerAt = 4 + 8, SymbolCountAt = 4 + 12;

uint32_t U32At(const std::string& image, size_t at) {
    base::LeReader reader(std::string_view(image).substr(at, 4), "the bootstrap's PE header");
    return reader.U32();
}

bool IsPeImage(const std::string& image, size_t headerAt) {
    // The 24 bytes cover the signature and the file header, so the symbol fields can be read
    // afterwards without running past the image.
    return headerAt + 24 <= image.size() && image.compare(headerAt, 4, std::string("PE\0\0", 4)) == 0;
}

}  // namespace

void CheckBootstrapImage(const std::string& bootstrap) {
    if (bootstrap.size() < PeHeaderPointerAt + 4 || bootstrap.compare(0, 2, "MZ") != 0) return;
    size_t headerAt = U32At(bootstrap, PeHeaderPointerAt);
    if (!IsPeImage(bootstrap, headerAt) || headerAt >= DataOffsetEnd) return;
    // With the header at 128, the symbol count lies at 128 + 16 = 144, exactly the four bytes to
    // be overwritten.
    bool unusedSymbolCount = headerAt == HeaderAtGnuPlace && U32At(bootstrap, headerAt + SymbolTablePointerAt) == 0 &&
                             U32At(bootstrap, headerAt + SymbolCountAt) == 0;
    if (unusedSymbolCount) return;
    Refuse("the bootstrap's bytes 144 to 147, which receive the data offset, are part of its PE header (at byte " +
           std::to_string(headerAt) +
           "): link it without a symbol table (strip it), or with a DOS stub that ends at byte 148 or later.");
}

}  // namespace package::writer
