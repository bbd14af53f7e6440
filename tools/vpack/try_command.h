// `vpack try PACKAGE SANDBOX_DIR`: the package's whole reading and
// installation on the sandbox platform, printed and left for inspection.
#pragma once
#include <ostream>
#include <string>
#include <vector>

namespace vpack {

// `args` starts with "try". Exit codes: 0 installed, 1 installed with errors,
// aborted or unreadable, 2 wrong usage.
int RunTry(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace vpack
