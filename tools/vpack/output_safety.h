// The output of a build must not be one of its inputs: writing the package
// over a source file would truncate it while it is read, and writing it over
// the manifest or a bootstrap would destroy them. Files are compared by
// identity (device and inode), so that another spelling, a link or a
// relative path to the same file is caught as well.
#pragma once
#include <filesystem>
#include <vector>

namespace vpack {

// Throws base::Exception naming the input when `output` (the first volume)
// or one of its numbered volume names (setup.002, ...) is one of `inputs`.
void RefuseOutputOverInputs(const std::filesystem::path& output, const std::vector<std::filesystem::path>& inputs);

}  // namespace vpack
