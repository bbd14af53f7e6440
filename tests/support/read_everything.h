// Reads a whole package the way the runtime does and streams every file data
// block it names, checking each file's size and CRC-32. Used by the
// robustness tests and the fuzzer.
#pragma once
#include "package/contents.h"

namespace test_support {

// Throws the system's exceptions for anything damaged, including a file whose
// data do not match its size or CRC-32 (EDamagedPackage).
package::PackageContents ReadEverything(package::Package& package);

}  // namespace test_support
