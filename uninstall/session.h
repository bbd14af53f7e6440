// The uninstaller from its command line to its exit code:
//
//     UnVantle.exe "LOGPATH" [/S]
//
// It reads the log, refuses a file that is not an install log (nothing is
// touched), asks UninstallQuestion under the title UninstallTitle, runs the
// publisher's uninstall command and waits for it (only a program this
// installation wrote in the product's folders: uninstall_command.h), shows
// its window (UninstallDescription as the heading, UninstallWorking over a
// progress bar) while the uninstallation runs, and ends with
// UninstallRemoved, or UninstallStayed followed by the list of what stayed
// (the texts the log carries, package::UninstallerTexts); when
// files wait for the next start of Windows it offers the restart. With /S
// nothing is shown or asked, and a restart is never started.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/host.h"
#include "uninstall/progress.h"

namespace uninstall {

// Runs a command line and waits for the program to end.
class CommandRunner {
public:
    virtual ~CommandRunner() = default;
    // Runs `program` (a full path) with the whole `commandLine`; nothing when
    // the program ran, else why it could not be started.
    virtual std::optional<std::string> RunAndWait(const std::string& program, const std::string& commandLine) = 0;
};

// What the user sees. Messages are finished texts.
class UninstallerUi {
public:
    virtual ~UninstallerUi() = default;
    // A question with Yes and No; true for Yes.
    virtual bool Ask(const std::string& title, const std::string& question) = 0;
    virtual void ShowError(const std::string& title, const std::string& message) = 0;
    // Opens the uninstaller's window; its progress bar follows `Progress`.
    virtual void ShowProgress(const std::string& heading, const std::string& text) = 0;
    virtual Progress& ProgressBar() = 0;
    virtual void ShowEnd(const std::string& title, const std::string& message) = 0;
};

struct UninstallerArguments {
    std::string LogPath;
    bool Silent = false;
};

// The arguments after the program's name: the log's path, then optionally
// "/S" (without regard to case). Nothing for any other command line.
std::optional<UninstallerArguments> ParseArguments(const std::vector<std::string>& arguments);

// The usage text shown for a wrong command line.
std::string UsageText();

// The texts the uninstaller itself has (those of the log come from the product).
inline constexpr const char* RestartQuestion =
    "Some files are in use and will be removed when Windows restarts.\r\rDo you want to restart Windows now?";

// The whole run; returns the exit code (report.h). `arguments` as for
// ParseArguments.
int RunUninstaller(const std::vector<std::string>& arguments, platform::Host& host, CommandRunner& runner,
                   UninstallerUi& ui);

}  // namespace uninstall
