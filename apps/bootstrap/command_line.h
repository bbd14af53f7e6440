// The command line the bootstrap gives the runtime: the runtime's path, the
// bootstrap's own path as the package, then every argument the bootstrap was
// given, passed on exactly as the user wrote them.
#pragma once
#include <string>

namespace bootstrap {

// What follows the program's name on a Windows command line, without the
// blanks before it. The name ends where Windows' own parser ends it: at the
// closing quote when it begins with one, else at the first blank or tab.
std::string ArgumentsAfterProgramName(const std::string& commandLine);

// "RUNTIME" "PACKAGE" ARGUMENTS (no trailing blank when there are none).
std::string RuntimeCommandLine(const std::string& runtimePath, const std::string& packagePath,
                               const std::string& arguments);

// Whether the arguments ask for a run without any window: the bootstrap
// then reports its own failures through the exit code alone.
bool AsksForSilence(const std::string& arguments);

}  // namespace bootstrap
