// What vpack build says about a package it builds anyway: texts whose
// accelerators clash on one page of the wizard, and licenses or read-mes so
// large that the user waits for them to show.
#pragma once
#include <string>
#include <vector>

#include "package/writer/writer.h"

namespace vpack {

// Licenses and read-mes above this size are worth a warning.
constexpr size_t LargeTextFileBytes = 1 << 20;

// One line per pair of texts that a page shows together and that mark the
// same accelerator letter, and per start-up text file above
// LargeTextFileBytes.
std::vector<std::string> BuildWarnings(const package::writer::PackageDraft& draft);

}  // namespace vpack
