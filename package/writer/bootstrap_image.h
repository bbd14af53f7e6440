// The writer puts the package's data offset into bytes 144 to 147 of the
// bootstrap. When the bootstrap is a Windows program, those bytes must be
// ones the loader never reads: either part of the DOS stub (the PE header
// begins at byte 148 or later), or the symbol count of a file header whose
// image carries no symbol table (the PE header at byte 128, as the GNU
// linker places it, in a stripped image).
#pragma once
#include <string>

namespace package::writer {

// Refuses a Windows program whose bytes 144 to 147 the loader would read,
// saying how to build it; anything that is not a PE image is taken as it is.
void CheckBootstrapImage(const std::string& bootstrap);

}  // namespace package::writer
