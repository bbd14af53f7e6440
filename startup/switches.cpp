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

std::string Unclosed(std::string_view line) {
    return "A quote is not closed in the switches " + std::string(line) + ".";
}

}  // namespace

std::vector<WrittenSwitch> WrittenSwitches(std::string_view line, bool lenient) {
    bool closed = true;
    std::vector<WrittenSwitch> found = ReadWrittenSwitches(line, closed);
    if (!closed && !lenient) throw SwitchError{Unclosed(line)};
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
        std::string name = TrimmedBlanks(std::string_view(value).substr(start, comma - start));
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

std::string UsageText(const SwitchError& error) { return error.Message + "\r\r" + KnownSwitches; }

std::string UsageText() { return KnownSwitches; }

}  // namespace startup
