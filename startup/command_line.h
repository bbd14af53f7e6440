// The raw command line of a setup: the program's name, the package's path,
// and the switches after it as they were written. Windows hands a program
// one line; where its words end is each program's own reading, so every
// program of the setup reads it through here, one way.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace startup {

struct SetupCommandLine {
    std::optional<std::string> PackagePath;  // none when the line has no argument
    std::string Switches;                    // the rest, raw, without the blanks before it
};

// `commandLine` as Windows gives it, the program's name first. The name ends
// where Windows ends it: at the closing quote when it begins with one, else
// at the first blank or tab. The package's path is read with the C
// runtime's rules (quotes, and backslashes before a quote).
SetupCommandLine SplitCommandLine(std::string_view commandLine);

// What follows the program's name, without the blanks before it.
std::string_view AfterProgramName(std::string_view commandLine);

// Reads one argument from `at` with the C runtime's rules: blanks outside
// quotes end it; 2n backslashes before a quote give n and the quote opens or
// closes; 2n+1 give n and a literal quote. Moves `at` past it. `closed` is
// false when a quote was still open at the end of the line.
std::string ReadArgument(std::string_view line, size_t& at, bool* closed = nullptr);

// One argument quoted as the C runtime (and .NET, PowerShell, Python) quote
// it: in quotes when it is empty or holds a blank, tab or quote.
std::string QuotedArgument(const std::string& argument);

// The arguments quoted and joined by one blank: the line a program started
// with them would get (for callers that hold the words, such as tests).
std::string JoinedArguments(const std::vector<std::string>& arguments);

inline bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// `text` without the blanks and tabs at either end.
std::string TrimmedBlanks(std::string_view text);

}  // namespace startup
