// What an uninstallation reports at its end.
#pragma once
#include <string>
#include <vector>

namespace uninstall {

struct UninstallReport {
    // What stayed, one line each that the user can read: the path or key and why.
    std::vector<std::string> Kept;
    // Files that are in use: deleted at the next start of Windows.
    std::vector<std::string> Scheduled;

    void Keep(const std::string& what, const std::string& why) { Kept.push_back(what + " (" + why + ")"); }
    bool RestartNeeded() const { return !Scheduled.empty(); }
};

// The exit codes of the uninstaller.
namespace exitcode {
inline constexpr int Removed = 0;
inline constexpr int SomethingStayed = 1;
inline constexpr int WrongUsage = 2;
inline constexpr int RestartNeeded = 3010;
inline constexpr int Declined = 1602;
}  // namespace exitcode

// SomethingStayed before RestartNeeded before Removed.
int ExitCodeOf(const UninstallReport& report);

}  // namespace uninstall
