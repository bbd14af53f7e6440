// The vpack command line, callable in-process so that tests drive it as
// users do. Exit codes: 0 done, 1 failed, 2 wrong usage.
#pragma once
#include <ostream>
#include <string>
#include <vector>

namespace vpack {

inline constexpr int ExitFailed = 1;
inline constexpr int ExitUsage = 2;

// A message made for a message box, whose paragraphs end with carriage
// returns, as terminal lines: each paragraph on a line of its own, indented
// after the first.
std::string MessageOnLines(const std::string& message);

inline constexpr const char* VpackVersion = "1.0.0";

// `args` without the program name. `errIsTerminal`: `err` is a terminal,
// where a build shows its progress.
int RunVpack(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, bool errIsTerminal = false);

}  // namespace vpack
