/*
 * Decides whether the publisher's command may run, by testing its program in turn against path
 * resolution, the log's files and the rule of the product's folders; the first test that fails
 * gives the reason.
 */
#include "uninstall/uninstall_command.h"

#include "base/ansi.h"
#include "engine/core/owned_folders.h"

namespace uninstall {

namespace {

bool IsLoggedFile(const UninstallLog& log, const std::string& resolvedProgram) {
    for (const std::string& file : log.Files) {
        // Both sides are compared in resolved form; a logged name that does not resolve matches
        // nothing.
        auto resolved = engine::ResolvedPath(file);
        if (resolved && base::AnsiSameText(*resolved, resolvedProgram)) return true;
    }
    return false;
}

}  // namespace

std::string ProgramOf(const std::string& commandLine) {
    if (commandLine.starts_with('"')) {
        size_t close = commandLine.find('"', 1);
        // For "C:\a.exe" /x the closing quote is at 9, so 8 characters are taken from 1.
        return close == std::string::npos ? commandLine.substr(1) : commandLine.substr(1, close - 1);
    }
    return commandLine.substr(0, commandLine.find(' '));
}

std::optional<std::string> WhyNotRun(const std::string& commandLine, const UninstallLog& log,
                                     const ProductFolders& folders) {
    std::string program = ProgramOf(commandLine);
    auto resolved = engine::ResolvedPath(program);
    if (!resolved) return "refused: its program is not named by a full path";
    if (!IsLoggedFile(log, *resolved)) return "refused: its program is not a file this installation wrote";
    if (auto why = folders.WhyNotRemovable(*resolved)) return "refused: its program is " + *why;
    return std::nullopt;
}

}  // namespace uninstall
