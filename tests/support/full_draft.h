// A draft that uses every feature of the format, for the round-trip tests.
#pragma once
#include <cstdint>
#include <string>

#include "package/writer/writer.h"

namespace writer_test {

// `bigFileSize` bytes of noise make file 1 run across several volumes.
package::writer::PackageDraft FullDraft(int32_t volumeSize, size_t bigFileSize);

}  // namespace writer_test
