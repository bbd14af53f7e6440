// Feeds arbitrary bytes to vpack's reader of a program's file version (the
// fixed part of its version resource), as `vpack build` reads every file it
// packs. A file that is no PE image, or a damaged one, has no version; a
// crash, a hang or a huge allocation is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tools/vpack/pe_version.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto version = vpack::ReadPeVersion(std::string_view(reinterpret_cast<const char*>(data), size));
    // A version is only ever found inside the file.
    if (version && size < 64) std::abort();
    return 0;
}
