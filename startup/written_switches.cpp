// The switches as written, read without raising anything: the bootstrap,
// built without exceptions, reads them here as the runtime does.
#include "startup/command_line.h"
#include "startup/switches.h"

#include "base/ansi.h"

namespace startup {

namespace {

// Where an unquoted value ends: before a blank that the next switch follows,
// or at the end of the line.
size_t EndOfPlainValue(std::string_view line, size_t at) {
    for (; at < line.size(); ++at) {
        if (!IsBlank(line[at])) continue;
        size_t next = at;
        while (next < line.size() && IsBlank(line[next])) ++next;
        if (next < line.size() && line[next] == '/') return at;
    }
    return line.size();
}

}  // namespace

std::vector<WrittenSwitch> ReadWrittenSwitches(std::string_view line, bool& closed) {
    std::vector<WrittenSwitch> found;
    closed = true;
    size_t at = 0;
    for (;;) {
        while (at < line.size() && IsBlank(line[at])) ++at;
        if (at == line.size()) break;
        bool argumentClosed = true;
        if (line[at] != '/') {
            // Quoted whole, or a plain word.
            std::string word = ReadArgument(line, at, &argumentClosed);
            closed = closed && argumentClosed;
            if (!word.starts_with('/')) continue;
            size_t equals = word.find('=');
            if (equals == std::string::npos) found.push_back({word, std::nullopt, word});
            else found.push_back({word.substr(0, equals + 1), word.substr(equals + 1), word});
            continue;
        }
        size_t start = at;
        while (at < line.size() && line[at] != '=' && !IsBlank(line[at])) ++at;
        std::string name(line.substr(start, at - start));
        if (at == line.size() || line[at] != '=') {
            found.push_back({name, std::nullopt, name});
            continue;
        }
        ++at;
        name += '=';
        std::string value;
        if (at < line.size() && line[at] == '"') {
            value = ReadArgument(line, at, &argumentClosed);
            closed = closed && argumentClosed;
        } else {
            size_t end = EndOfPlainValue(line, at);
            value = TrimmedBlanks(line.substr(at, end - at));
            at = end;
        }
        found.push_back({name, value, name + value});
    }
    return found;
}

bool WantsSilence(std::string_view line) {
    bool closed = true;
    for (const WrittenSwitch& w : ReadWrittenSwitches(line, closed))
        if (!w.Value && (base::AnsiSameText(w.Name, "/S") || base::AnsiSameText(w.Name, "/VERYSILENT"))) return true;
    return false;
}

}  // namespace startup
