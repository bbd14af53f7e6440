#include "startup/switches.h"

#include <cctype>

#include "base/ansi.h"
#include "startup/command_line.h"

namespace startup {

namespace {

constexpr const char* KnownSwitches =
    "The setup takes the package's path, then any of:\r"
    "/S or /VERYSILENT\tinstall without a window or a question\r"
    "/SILENT\tinstall with a progress window and no question\r"
    "/SUPPRESSMSGBOXES\tlet no question wait: each takes its default answer\r"
    "/D=PATH or /DIR=PATH\tinstall into PATH\r"
    "/COMPONENTS=A,B\tinstall the components named\r"
    "/LOG=FILE\twrite a diagnostic log to FILE\r"
    "/RESTART\trestart Windows after a silent installation that needs it\r"
    "/NORESTART\tnever restart Windows\r"
    "/ALLOWDOWNGRADE\tlet a silent installation replace a newer release\r"
    "/?\tshow these switches\r"
    "A value with blanks is quoted, or the whole switch is: \"/D=C:\\My Apps\".";

// A drive letter and a colon and a backslash, or a server's share.
bool IsFullPath(const std::string& path) {
    bool drive =
        path.size() >= 3 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':' && path[2] == '\\';
    return drive || (path.size() > 2 && path.compare(0, 2, "\\\\") == 0);
}

std::string Trimmed(std::string_view text) {
    size_t first = 0, last = text.size();
    while (first < last && IsBlank(text[first])) ++first;
    while (last > first && IsBlank(text[last - 1])) --last;
    return std::string(text.substr(first, last - first));
}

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

std::string Unclosed(std::string_view line) {
    return "A quote is not closed in the switches " + std::string(line) + ".";
}

}  // namespace

std::vector<WrittenSwitch> WrittenSwitches(std::string_view line, bool lenient) {
    std::vector<WrittenSwitch> found;
    size_t at = 0;
    for (;;) {
        while (at < line.size() && IsBlank(line[at])) ++at;
        if (at == line.size()) break;
        bool closed = true;
        if (line[at] != '/') {
            // Quoted whole, or a plain word.
            std::string word = ReadArgument(line, at, &closed);
            if (!closed && !lenient) throw SwitchError{Unclosed(line)};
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
            value = ReadArgument(line, at, &closed);
            if (!closed && !lenient) throw SwitchError{Unclosed(line)};
        } else {
            size_t end = EndOfPlainValue(line, at);
            value = Trimmed(line.substr(at, end - at));
            at = end;
        }
        found.push_back({name, value, name + value});
    }
    return found;
}

namespace {

bool Is(const WrittenSwitch& written, const char* name) { return base::AnsiSameText(written.Name, name); }

std::string ValueOf(const WrittenSwitch& written) {
    if (!written.Value || written.Value->empty())
        throw SwitchError{"The switch " + written.Text + " needs a value after the \"=\"."};
    return *written.Value;
}

std::string AppFolderOf(const WrittenSwitch& written) {
    std::string folder = ValueOf(written);
    if (!IsFullPath(folder))
        throw SwitchError{"The folder of " + written.Text + " is not a full path such as C:\\Program Files\\Product."};
    return folder;
}

std::vector<std::string> ComponentsOf(const WrittenSwitch& written) {
    std::vector<std::string> names;
    std::string value = ValueOf(written);
    size_t start = 0;
    for (;;) {
        size_t comma = value.find(',', start);
        std::string name = Trimmed(std::string_view(value).substr(start, comma - start));
        if (name.empty()) throw SwitchError{"The switch " + written.Text + " names an empty component."};
        names.push_back(name);
        if (comma == std::string::npos) return names;
        start = comma + 1;
    }
}

bool TakeFlag(const WrittenSwitch& w, SetupSwitches& switches, bool& noRestart) {
    if (w.Value) return false;
    if (Is(w, "/S") || Is(w, "/VERYSILENT")) switches.Silent = true;
    else if (Is(w, "/SILENT")) switches.ProgressOnly = true;
    else if (Is(w, "/SUPPRESSMSGBOXES")) switches.SuppressMessageBoxes = true;
    else if (Is(w, "/RESTART")) switches.RestartAllowed = true;
    else if (Is(w, "/NORESTART")) noRestart = true;
    else if (Is(w, "/ALLOWDOWNGRADE")) switches.AllowDowngrade = true;
    else if (Is(w, "/?")) switches.ShowUsage = true;
    else return false;
    return true;
}

bool TakeValue(const WrittenSwitch& w, SetupSwitches& switches) {
    if (Is(w, "/D=") || Is(w, "/DIR=")) switches.AppFolder = AppFolderOf(w);
    else if (Is(w, "/LOG=")) switches.LogFile = ValueOf(w);
    else if (Is(w, "/COMPONENTS=")) switches.Components = ComponentsOf(w);
    else return false;
    return true;
}

}  // namespace

SetupSwitches ParseSwitches(std::string_view line) {
    SetupSwitches switches;
    bool noRestart = false;
    for (const WrittenSwitch& w : WrittenSwitches(line, false)) {
        if (TakeFlag(w, switches, noRestart) || TakeValue(w, switches)) continue;
        static const char* const valued[] = {"/D", "/DIR", "/LOG", "/COMPONENTS"};
        for (const char* name : valued)
            if (!w.Value && base::AnsiSameText(w.Name, name))
                throw SwitchError{"The switch " + w.Text + " needs a value after \"=\"."};
        throw SwitchError{"Unknown switch " + w.Text + "."};
    }
    // A silent run is the quieter of the two.
    if (switches.Silent) switches.ProgressOnly = false;
    if (noRestart) switches.RestartAllowed = false;
    return switches;
}

bool WantsSilence(std::string_view line) {
    for (const WrittenSwitch& w : WrittenSwitches(line, true))
        if (!w.Value && (Is(w, "/S") || Is(w, "/VERYSILENT"))) return true;
    return false;
}

std::string UsageText(const SwitchError& error) { return error.Message + "\r\r" + KnownSwitches; }

std::string UsageText() { return KnownSwitches; }

}  // namespace startup
