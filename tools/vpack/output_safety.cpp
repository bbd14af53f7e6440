/*
 * Refuses an output path that would overwrite an input of the build. RefuseOutputOverInputs puts
 * each input through two tests in turn, the same existing file and then the name of a later volume
 * in the output's folder, and throws at the first hit.
 */
#include "tools/vpack/output_safety.h"

#include <system_error>

#include "base/errors.h"

namespace vpack {

namespace fs = std::filesystem;

namespace {

bool SameFile(const fs::path& a, const fs::path& b) {
    // With the error_code overload a path that does not exist, such as an output not yet written,
    // counts as a different file instead of throwing.
    std::error_code error;
    return fs::equivalent(a, b, error) && !error;
}

// setup.002 to setup.999 beside setup.exe: the names later volumes take.
bool IsVolumeNameOf(const fs::path& input, const fs::path& output) {
    std::string extension = input.extension().string();
    // Position 0 is the dot, so digits are looked for from 1: ".002" passes, ".2" and ".exe" do
    // not. Three digits also keep stoi below from throwing.
    if (extension.size() != 4 || extension.find_first_not_of("0123456789", 1) != std::string::npos) return false;
    if (std::stoi(extension.substr(1)) < 2) return false;
    if (input.stem() != output.stem()) return false;
    fs::path outputFolder = output.parent_path().empty() ? fs::path(".") : output.parent_path();
    return SameFile(input.parent_path(), outputFolder);
}

}  // namespace

void RefuseOutputOverInputs(const fs::path& output, const std::vector<fs::path>& inputs) {
    for (const fs::path& input : inputs) {
        if (SameFile(input, output))
            throw base::Exception("The output " + output.string() + " is " + input.string() +
                                  ", an input of the build; writing it would destroy that file. Give another -o.");
        if (IsVolumeNameOf(input, output))
            throw base::Exception("The input " + input.string() + " has the name of a volume of " + output.string() +
                                  "; a split package would overwrite it. Give another -o.");
    }
}

}  // namespace vpack
