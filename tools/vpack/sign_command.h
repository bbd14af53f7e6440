// The publisher's signing command (vpack build --sign-command CMD): run by
// the shell with the path of the file to sign as its last argument. The path
// is handed over as an argument of its own, never pasted into the command's
// text, so no file name can change what the command does.
#pragma once
#include <filesystem>
#include <string>

namespace vpack {

// Runs `command` on `file` and waits for it; raises base::Exception naming
// the command and the file when it cannot be run or exits with a failure.
void RunSignCommand(const std::string& command, const std::filesystem::path& file);

}  // namespace vpack
