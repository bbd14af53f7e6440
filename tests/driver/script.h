// Where the driver's commands come from: its command line, where words are
// grouped into commands by a lone "--" and "-f FILE" reads a script, and
// script files with one command per line ("#" starts a comment line).
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace driver {

struct Command {
    std::vector<std::string> Words;  // the command's name first
    std::string Origin;              // "FILE:LINE" or "argument N", for messages
};

// Blank-separated words; double quotes group blanks into a word, and \" inside
// quotes is a quote. Backslashes are otherwise kept as they are (paths).
std::vector<std::string> SplitWords(std::string_view line);
std::vector<Command> ReadScript(const std::string& path);
std::vector<Command> CommandsOfArguments(int argc, char** argv);

}  // namespace driver
