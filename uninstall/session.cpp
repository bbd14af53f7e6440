/*
 * Carries one uninstallation from the command line to the exit code. RunUninstaller passes a row
 * of gates: the arguments, the lock on the log, the log itself and the user's answer, and any of
 * them can end the run before the product is touched. After them the publisher's command and then
 * the removal report what stayed, and the closing message and the exit code are both drawn from
 * the joined report. A silent run takes the same path, with the windows and questions left out.
 */
#include "uninstall/session.h"

#include "base/ansi.h"
#include "engine/log/line_reader.h"
#include "engine/system_restart.h"
#include "folders/system_folders.h"
#include "package/text_items.h"
#include "uninstall/log_lock.h"
#include "uninstall/product_folders.h"
#include "uninstall/report.h"
#include "uninstall/uninstall_command.h"
#include "uninstall/uninstall_log.h"
#include "uninstall/uninstallation.h"

namespace uninstall {

namespace {

constexpr const char* FallbackTitle = "Uninstall";

namespace item = package::item;

// RunUninstallation takes its progress by reference, so a silent run needs an object to pass even
// though nothing is drawn.
class SilentProgress : public Progress {
public:
    void Step(size_t, size_t) override {}
};

// The product's text; item::UninstallDescription takes the product's title,
// as it does for the uninstall shortcut.
std::string HeadingOf(const UninstallLog& log) {
    const std::string& heading = log.Texts.Text(item::UninstallDescription);
    // The heading is only decoration: when formatting it throws, the unformatted text is shown and
    // the uninstallation goes on.
    try {
        return package::FormatText(heading, item::UninstallDescription, log.Release.ProductTitle);
    } catch (...) {
        return heading;
    }
}

std::string TitleOf(const UninstallLog& log) {
    const std::string& title = log.Texts.Text(item::UninstallTitle);
    return title.empty() ? FallbackTitle : title;
}

// A message box taller than the screen cannot be read: a long list is cut.
constexpr size_t ListedAtMost = 25;

std::string EndMessage(const UninstallLog& log, const UninstallReport& report) {
    // Files waiting for a restart do not count as stayed here; the restart question tells of them.
    if (report.Kept.empty()) return log.Texts.Text(item::UninstallRemoved);
    std::string message = log.Texts.Text(item::UninstallStayed) + "\r";
    // The text ends with one "\r" and each entry brings its own, so a blank line precedes the
    // list. With 30 entries 25 are listed, then "... and 5 more"; with exactly 25 that last line
    // is left out.
    for (size_t i = 0; i < report.Kept.size() && i < ListedAtMost; ++i) message += "\r" + report.Kept[i];
    if (report.Kept.size() > ListedAtMost)
        message += "\r... and " + std::to_string(report.Kept.size() - ListedAtMost) + " more";
    return message;
}

// The log, or the message that says why it cannot be used.
std::optional<UninstallLog> OpenLog(platform::Host& host, const std::string& path, std::string& failure) {
    auto file = host.Files.OpenRead(path);
    if (!file) {
        failure = "The install log " + path + " cannot be opened: " + file.error().Text + "\r\rNothing was changed.";
        return std::nullopt;
    }
    engine::FileLines lines(**file);
    UninstallLog log = ReadUninstallLog(lines);
    // A log cut short after a sound header passes: RunUninstallation removes what it lists and
    // keeps the log.
    if (!log.IsInstallLog()) {
        failure = path + " is not an install log of Cobblestow Setup.\r\rNothing was changed.";
        return std::nullopt;
    }
    return log;
}

void RunPublishersCommand(platform::Host& host, const UninstallLog& log, CommandRunner& runner,
                          UninstallReport& report) {
    const std::string& command = log.Texts.UninstallCommand;
    if (command.empty()) return;
    folders::SystemFolders system = folders::DetectSystemFolders(host);
    ProductFolders folders(host.Files, system, log.Folders);
    // The command is started only when WhyNotRun has no objection, so a refusal and a failed start
    // end as the same kind of line in the report.
    std::optional<std::string> notRun = WhyNotRun(command, log, folders);
    if (!notRun) notRun = runner.RunAndWait(ProgramOf(command), command);
    if (notRun) report.Keep("the uninstall command " + command, *notRun);
}

}  // namespace

std::optional<UninstallerArguments> ParseArguments(const std::vector<std::string>& arguments) {
    // A first argument with a leading "/" is taken for a switch, so "/S" alone gives nothing
    // instead of a log named "/S".
    if (arguments.empty() || arguments.size() > 2 || arguments[0].empty() || arguments[0].starts_with('/'))
        return std::nullopt;
    UninstallerArguments parsed{arguments[0], false};
    if (arguments.size() == 2) {
        if (!base::AnsiSameText(arguments[1], "/S")) return std::nullopt;
        parsed.Silent = true;
    }
    return parsed;
}

std::string UsageText() {
    return "Usage: UnVantle.exe \"LOGPATH\" [/S]\r\r"
           "LOGPATH is the install log of the product to remove; /S removes it without any window or question.";
}

int RunUninstaller(const std::vector<std::string>& arguments, platform::Host& host, CommandRunner& runner,
                   UninstallerUi& ui) {
    std::optional<UninstallerArguments> parsed = ParseArguments(arguments);
    bool silent = parsed ? parsed->Silent : false;
    // A command line that does not parse may still ask for silence: "/S" alone ends with
    // WrongUsage and no window.
    for (const std::string& argument : arguments) silent = silent || base::AnsiSameText(argument, "/S");
    if (!parsed) {
        if (!silent) ui.ShowError(FallbackTitle, UsageText());
        return exitcode::WrongUsage;
    }
    // Taken before the log is read, so that a second run stops here rather than work from a log
    // the first is about to delete.
    LogLock lock(host.Files, parsed->LogPath);
    if (lock.Contended()) {
        if (!silent)
            ui.ShowError(FallbackTitle, "The install log " + parsed->LogPath +
                                            " is in use: another uninstallation of the product is running.\r\r"
                                            "Nothing was changed.");
        return exitcode::SomethingStayed;
    }
    std::string failure;
    std::optional<UninstallLog> log = OpenLog(host, parsed->LogPath, failure);
    if (!log) {
        if (!silent) ui.ShowError(FallbackTitle, failure);
        return exitcode::SomethingStayed;
    }
    const std::string title = TitleOf(*log);
    // Asked before the publisher's command runs, so that a No leaves the product as it was.
    if (!silent && !ui.Ask(title, log->Texts.Text(item::UninstallQuestion))) return exitcode::Declined;
    UninstallReport report;
    // Must come before the removal: the command's program is one of the log's own files, which the
    // removal deletes.
    RunPublishersCommand(host, *log, runner, report);
    SilentProgress quiet;
    if (!silent) ui.ShowProgress(HeadingOf(*log), log->Texts.Text(item::UninstallWorking));
    UninstallReport removal;
    // When the removal throws, nothing has been assigned to `removal`, so the line added in the
    // handler is its only entry. The run still reaches the closing message and an exit code.
    try {
        removal = RunUninstallation(host, *log, parsed->LogPath, silent ? quiet : ui.ProgressBar(), &lock);
    } catch (const std::exception& error) {
        removal.Keep("the rest of the product", std::string("the uninstallation stopped: ") + error.what());
    }
    // Appended, so that a line about the publisher's command stays first. Scheduled can simply be
    // assigned, since that command adds only to Kept.
    report.Kept.insert(report.Kept.end(), removal.Kept.begin(), removal.Kept.end());
    report.Scheduled = removal.Scheduled;
    if (!silent) {
        ui.ShowEnd(title, EndMessage(*log, report));
        if (report.RestartNeeded() && ui.Ask(title, RestartQuestion)) engine::RestartWindows(host);
    }
    return ExitCodeOf(report);
}

}  // namespace uninstall
