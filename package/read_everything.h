// Reads a whole package the way the runtime does and streams every file data
// block it names, checking each file's size and CRC-32: what pkginfo lists,
// and what the robustness tests and the fuzzer run damaged packages through.
#pragma once
#include "package/contents.h"

namespace package {

// Throws the system's exceptions for anything damaged, including a file whose
// data do not match its size or CRC-32 (EDamagedPackage).
package::PackageContents ReadEverything(package::Package& package);

}  // namespace package
