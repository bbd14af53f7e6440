#include "startup/command_line.h"

namespace startup {

namespace {

size_t SkipBlanks(std::string_view line, size_t at) {
    while (at < line.size() && IsBlank(line[at])) ++at;
    return at;
}

size_t EndOfProgramName(std::string_view line) {
    if (!line.empty() && line[0] == '"') {
        size_t closing = line.find('"', 1);
        return closing == std::string_view::npos ? line.size() : closing + 1;
    }
    size_t at = 0;
    while (at < line.size() && !IsBlank(line[at])) ++at;
    return at;
}

}  // namespace

std::string_view AfterProgramName(std::string_view commandLine) {
    return commandLine.substr(SkipBlanks(commandLine, EndOfProgramName(commandLine)));
}

std::string TrimmedBlanks(std::string_view text) {
    size_t first = 0, last = text.size();
    while (first < last && IsBlank(text[first])) ++first;
    while (last > first && IsBlank(text[last - 1])) --last;
    return std::string(text.substr(first, last - first));
}

std::string ReadArgument(std::string_view line, size_t& at, bool* closed) {
    std::string argument;
    bool quoted = false;
    while (at < line.size() && (quoted || !IsBlank(line[at]))) {
        size_t backslashes = 0;
        while (at < line.size() && line[at] == '\\') {
            ++backslashes;
            ++at;
        }
        if (at < line.size() && line[at] == '"') {
            argument.append(backslashes / 2, '\\');
            if (backslashes % 2 == 1) argument += '"';
            else quoted = !quoted;
            ++at;
        } else {
            argument.append(backslashes, '\\');
            if (at < line.size() && (quoted || !IsBlank(line[at]))) argument += line[at++];
        }
    }
    if (closed) *closed = !quoted;
    return argument;
}

SetupCommandLine SplitCommandLine(std::string_view commandLine) {
    std::string_view rest = AfterProgramName(commandLine);
    SetupCommandLine split;
    if (rest.empty()) return split;
    size_t at = 0;
    split.PackagePath = ReadArgument(rest, at);
    split.Switches = std::string(rest.substr(SkipBlanks(rest, at)));
    return split;
}

std::string QuotedArgument(const std::string& argument) {
    if (!argument.empty() && argument.find_first_of(" \t\"") == std::string::npos) return argument;
    std::string quoted = "\"";
    size_t backslashes = 0;
    for (char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        quoted.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(2 * backslashes, '\\');
    return quoted + "\"";
}

std::string JoinedArguments(const std::vector<std::string>& arguments) {
    std::string line;
    for (const std::string& argument : arguments) {
        if (!line.empty()) line += ' ';
        line += QuotedArgument(argument);
    }
    return line;
}

}  // namespace startup
