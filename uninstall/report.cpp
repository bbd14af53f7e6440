/*
 * Reduces a report to one exit code: one path kept and one scheduled give 1, not 3010.
 */
#include "uninstall/report.h"

namespace uninstall {

int ExitCodeOf(const UninstallReport& report) {
    if (!report.Kept.empty()) return exitcode::SomethingStayed;
    if (report.RestartNeeded()) return exitcode::RestartNeeded;
    return exitcode::Removed;
}

}  // namespace uninstall
