// The routines a Windows library exports by name, from its export directory
// (what GetProcAddress looks up), read without loading or running anything.
#pragma once
#include <string_view>

#include "base/pe_image.h"

namespace base {

// True when the image's export directory names `name` and the name leads to
// a routine (an entry of the address table that is not empty). A damaged or
// missing directory exports nothing.
bool ExportsByName(PeImage& image, std::string_view name);

}  // namespace base
