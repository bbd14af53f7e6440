#include "apps/bootstrap/command_line.h"

#include "startup/switches.h"

namespace bootstrap {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

size_t EndOfProgramName(const std::string& line) {
    if (!line.empty() && line[0] == '"') {
        // The search starts behind the opening quote; without a closing one the whole line is the
        // name and no arguments remain.
        size_t closing = line.find('"', 1);
        return closing == std::string::npos ? line.size() : closing + 1;
    }
    size_t at = 0;
    while (at < line.size() && !IsBlank(line[at])) ++at;
    return at;
}

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

}  // namespace

std::string ArgumentsAfterProgramName(const std::string& commandLine) {
    size_t at = EndOfProgramName(commandLine);
    while (at < commandLine.size() && IsBlank(commandLine[at])) ++at;
    // For "a b" /S the quoted name ends at 5, the blank is skipped and the text from 6, /S, is
    // returned; at the line's end this gives an empty string.
    return commandLine.substr(at);
}

std::string RuntimeCommandLine(const std::string& runtimePath, const std::string& packagePath,
                               const std::string& arguments) {
    std::string line = Quoted(runtimePath) + " " + Quoted(packagePath);
    if (!arguments.empty()) line += " " + arguments;
    return line;
}

bool AsksForSilence(const std::string& arguments) { return startup::WantsSilence(arguments); }

}  // namespace bootstrap
