// A package file signed before it is packed: a copy of it in a private
// temporary folder, on which the sign command runs; the draft then takes its
// data from the signed copy. The folder goes when the copy does.
#pragma once
#include <filesystem>
#include <string>

#include "package/writer/writer.h"

namespace vpack {

class SignedCopy {
public:
    // Raises base::Exception when the copy cannot be made or signed.
    SignedCopy(const std::string& signCommand, package::writer::DraftFile& file);
    ~SignedCopy();
    SignedCopy(const SignedCopy&) = delete;
    SignedCopy& operator=(const SignedCopy&) = delete;

private:
    std::filesystem::path folder_;
};

}  // namespace vpack
