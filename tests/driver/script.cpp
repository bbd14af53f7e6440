/*
 * Turns argument lists and script files into one list of commands, each with the place it came
 * from. CommandsOfArguments collects words up to a separator and splices in the commands of
 * ReadScript where -f stands, so the result keeps the order of the command line. ReadScript cuts
 * each line with SplitWords; an unclosed quote or a script that cannot be opened ends in a
 * UsageError.
 */
#include "tests/driver/script.h"

#include <fstream>

#include "tests/driver/failure.h"

namespace driver {

std::vector<std::string> SplitWords(std::string_view line) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
            continue;
        }
        std::string word;
        bool quoted = false;
        // Quotes may open and close inside a word: a"b c"d becomes the one word ab cd, and ""
        // alone gives an empty word.
        for (; i < line.size() && (quoted || (line[i] != ' ' && line[i] != '\t')); ++i) {
            if (line[i] == '"') {
                quoted = !quoted;
            } else if (quoted && line[i] == '\\' && i + 1 < line.size() && line[i + 1] == '"') {
                word += '"';
                ++i;
            } else {
                word += line[i];
            }
        }
        if (quoted) throw UsageError("a quote is not closed in: " + std::string(line));
        words.push_back(std::move(word));
    }
    return words;
}

std::vector<Command> ReadScript(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw UsageError("cannot open the script " + path);
    std::vector<Command> commands;
    std::string line;
    for (int number = 1; std::getline(file, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        auto words = SplitWords(line);
        // Skipped lines are still counted, so the origin names the line an editor shows.
        if (words.empty() || words[0].starts_with("#")) continue;
        commands.push_back({std::move(words), path + ":" + std::to_string(number)});
    }
    return commands;
}

std::vector<Command> CommandsOfArguments(int argc, char** argv) {
    std::vector<Command> commands;
    Command current;
    auto flush = [&] {
        if (!current.Words.empty()) commands.push_back(std::move(current));
        // A moved-from command has unspecified contents, so it is reset before the next words
        // arrive.
        current = {};
    };
    for (int i = 1; i < argc; ++i) {
        std::string word = argv[i];
        if (word == "--") {
            flush();
        } else if (word == "-f" && current.Words.empty()) {
            // Reached only at the start of a command; later in one, -f is an ordinary word.
            if (i + 1 == argc) throw UsageError("-f needs a script file");
            auto script = ReadScript(argv[++i]);
            commands.insert(commands.end(), script.begin(), script.end());
        } else {
            if (current.Words.empty()) current.Origin = "argument " + std::to_string(i);
            current.Words.push_back(std::move(word));
        }
    }
    flush();
    return commands;
}

}  // namespace driver
