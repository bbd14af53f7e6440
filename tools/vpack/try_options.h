// The command line of `vpack try`: the package, the sandbox folder, and what
// the user would have chosen or the machine would have been like.
#pragma once
#include <cstdint>
#include <deque>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/system.h"

namespace vpack {

struct TryOptions {
    std::string Package;
    std::filesystem::path SandboxDir;
    std::deque<bool> Answers;                   // to the error prompts, in order
    bool DefaultAnswer = false;                 // to the prompts beyond them
    std::vector<std::string> Select, Deselect;  // component names
    std::optional<std::string> WindowsFolder, SystemFolder, TempFolder, ProgramFilesFolder;
    std::optional<platform::WindowsFamily> Family;
    std::optional<uint64_t> DiskLimit;
    std::vector<std::string> Hold;  // Windows paths held open, without sharing, during the installation
    bool Json = false;              // the report as JSON
};

class TryUsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

extern const char* const TryUsage;

// `args` starts with "try". Throws TryUsageError.
TryOptions ParseTryOptions(const std::vector<std::string>& args);

}  // namespace vpack
