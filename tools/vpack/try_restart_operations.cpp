#include "tools/vpack/try_restart_operations.h"

namespace vpack {

namespace {

constexpr const char* SessionManagerKey = "System\\CurrentControlSet\\Control\\Session Manager";
constexpr const char* PendingRenamesValue = "PendingFileRenameOperations";

// Without the "!" (the move may replace) and the "\??\" that Windows puts
// before the paths it keeps.
std::string Plain(std::string path) {
    if (path.starts_with("!")) path.erase(0, 1);
    if (path.starts_with("\\??\\")) path.erase(0, 4);
    return path;
}

// The strings of a list of zero-terminated strings.
std::vector<std::string> Strings(const std::string& data) {
    // Empty strings are kept, because an empty destination means a deletion and dropping it would
    // shift the pairs after it. A last string without its zero is still taken.
    std::vector<std::string> strings;
    for (size_t start = 0; start < data.size();) {
        size_t end = data.find('\0', start);
        if (end == std::string::npos) end = data.size();
        strings.push_back(data.substr(start, end - start));
        start = end + 1;
    }
    return strings;
}

void AddDelayedMoves(platform::Host& host, std::vector<std::string>& lines) {
    auto key = host.Registry.Open(platform::RootKey::LocalMachine, SessionManagerKey, platform::KeyAccess::Query);
    if (!key) return;
    auto value = (*key)->QueryValue(PendingRenamesValue, 64u << 20);
    if (!value) return;
    std::vector<std::string> strings = Strings(value->Data);
    for (size_t i = 0; i + 1 < strings.size(); i += 2) {
        const std::string &from = strings[i], &to = strings[i + 1];
        if (from.empty()) break;  // the list's end
        if (to.empty()) lines.push_back("delete " + Plain(from));
        else if (to.starts_with("!")) lines.push_back("replace " + Plain(to) + " by " + Plain(from));
        else lines.push_back("move " + Plain(from) + " to " + Plain(to) + " (not done when the destination exists)");
    }
}

}  // namespace

std::vector<std::string> RestartTimeOperations(platform::Host& host, const std::string& wininitPath) {
    std::vector<std::string> lines;
    AddDelayedMoves(host, lines);
    auto wininit = host.Files.ReadIniSection(wininitPath, "Rename", 1u << 20);
    if (wininit)
        for (const std::string& line : Strings(*wininit))
            if (!line.empty()) lines.push_back("WININIT.INI [Rename] " + line);
    return lines;
}

}  // namespace vpack
