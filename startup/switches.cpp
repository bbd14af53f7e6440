/*
 * Turns the command line after the package's path into SetupSwitches, or throws a SwitchError
 * whose text UsageText joins to the list of known switches. ParseSwitches goes through the
 * arguments once, from left to right; /D= ends the pass because its folder takes all that follows.
 * WantsSilence is a separate search that raises no SwitchError, so it can still answer when
 * parsing fails.
 */
#include "startup/switches.h"

#include <cctype>

#include "base/ansi.h"

namespace startup {

namespace {

constexpr const char* KnownSwitches =
    "The setup takes the package's path, then any of:\r"
    "/S\tinstall silently, without a window or a question\r"
    "/D=PATH\tinstall into PATH (last on the line)\r"
    "/RESTART\trestart Windows after a silent installation that needs it\r"
    "/LOG=FILE\twrite a diagnostic log to FILE";

bool HasPrefix(const std::string& argument, const char* prefix) {
    std::string_view p(prefix);
    return argument.size() >= p.size() && base::AnsiSameText(std::string_view(argument).substr(0, p.size()), p);
}

// Called once the prefix has matched, so the value is whatever follows the "=": "/LOG=a.txt" gives
// "a.txt", while "/LOG=" throws.
std::string ValueAfter(const std::string& argument, const char* prefix) {
    std::string value = argument.substr(std::string_view(prefix).size());
    if (value.empty()) throw SwitchError{"The switch " + argument + " needs a value after the \"=\"."};
    return value;
}

// The rest of the line from `first` on, as the user typed it apart from the
// blanks between arguments, which become one.
std::string RestOfLine(const std::vector<std::string>& arguments, size_t first) {
    // The arguments "/D=C:\My" and "App" become "/D=C:\My App".
    std::string rest = arguments[first];
    for (size_t i = first + 1; i < arguments.size(); ++i) rest += " " + arguments[i];
    return rest;
}

// A drive letter and a colon and a backslash, or a server's share.
bool IsFullPath(const std::string& path) {
    // "C:\" passes; "C:" and "C:App" do not, as they depend on the drive's current folder. The
    // cast is needed because isalpha is undefined for negative character values.
    bool drive = path.size() >= 3 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':' &&
                 path[2] == '\\';
    return drive || (path.size() > 2 && path.compare(0, 2, "\\\\") == 0);
}

std::string AppFolderOf(const std::string& restOfLine) {
    std::string folder = ValueAfter(restOfLine, "/D=");
    // One pair of quotes around the folder is taken off; /D="" leaves an empty folder, which
    // IsFullPath then rejects.
    if (folder.size() >= 2 && folder.front() == '"' && folder.back() == '"') folder = folder.substr(1, folder.size() - 2);
    if (!IsFullPath(folder))
        throw SwitchError{"The folder of /D=" + folder + " is not a full path such as C:\\Program Files\\Product."};
    return folder;
}

}  // namespace

SetupSwitches ParseSwitches(const std::vector<std::string>& arguments) {
    SetupSwitches switches;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        if (a.empty() || a[0] != '/') continue;
        if (base::AnsiSameText(a, "/S")) {
            switches.Silent = true;
        } else if (base::AnsiSameText(a, "/RESTART")) {
            switches.RestartAllowed = true;
        } else if (HasPrefix(a, "/LOG=")) {
            switches.LogFile = ValueAfter(a, "/LOG=");
        } else if (HasPrefix(a, "/D=")) {
            switches.AppFolder = AppFolderOf(RestOfLine(arguments, i));
            break;
        } else {
            throw SwitchError{"Unknown switch " + a + "."};
        }
    }
    return switches;
}

std::string UsageText(const SwitchError& error) { return error.Message + "\r\r" + KnownSwitches; }

bool WantsSilence(const std::vector<std::string>& arguments) {
    // Starts at 2 because these arguments still hold the program's name and the package's path,
    // which ParseSwitches does not get.
    for (size_t i = 2; i < arguments.size(); ++i)
        if (base::AnsiSameText(arguments[i], "/S")) return true;
    return false;
}

}  // namespace startup
