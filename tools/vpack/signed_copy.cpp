/*
 * Has a copy of a package file signed, not the source itself, and points the draft at that copy.
 * The constructor changes the draft only after the command has succeeded, and the destructor
 * deletes the folder with the copy. The object must therefore live until the draft's file has been
 * read.
 */
#include "tools/vpack/signed_copy.h"

#include <cstdlib>
#include <fstream>
#include <system_error>

#include "base/errors.h"
#include "tools/vpack/sign_command.h"

namespace vpack {

namespace fs = std::filesystem;

namespace {

fs::path NewPrivateFolder() {
    std::string pattern = (fs::temp_directory_path() / "vpack-sign-XXXXXX").string();
    // mkdtemp writes the final name over the X's, so it needs the string's own buffer, which is
    // then returned.
    if (!mkdtemp(pattern.data()))
        throw base::Exception("Cannot create a temporary folder for signing in " + fs::temp_directory_path().string() +
                              ".");
    return pattern;
}

void WriteCopy(const package::writer::DraftFile& file, const fs::path& copy) {
    std::error_code error;
    if (!file.SourcePath.empty()) {
        fs::copy_file(file.SourcePath, copy, error);
        if (error) throw base::Exception("Cannot copy " + file.SourcePath + " for signing: " + error.message() + ".");
        return;
    }
    std::ofstream out(copy, std::ios::binary);
    out.write(file.Data.data(), static_cast<std::streamsize>(file.Data.size()));
    if (!out) throw base::Exception("Cannot write " + copy.string() + " for signing.");
}

}  // namespace

SignedCopy::SignedCopy(const std::string& signCommand, package::writer::DraftFile& file) : folder_(NewPrivateFolder()) {
    try {
        // A fixed name: the package file's own name never becomes a host path.
        fs::path copy = folder_ / "to-sign.exe";
        WriteCopy(file, copy);
        RunSignCommand(signCommand, copy);
        file.SourcePath = copy.string();
        file.Data.clear();
    } catch (...) {
        // The destructor does not run for a constructor that throws, so the folder is removed
        // here.
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
        throw;
    }
}

SignedCopy::~SignedCopy() {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
}

}  // namespace vpack
