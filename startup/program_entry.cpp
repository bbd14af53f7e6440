#include "startup/program_entry.h"

#include <memory>

#include "engine/core/folder_creation.h"
#include "engine/core/path_text.h"
#include "startup/command_line.h"
#include "startup/diagnostic_log.h"
#include "startup/exit_codes.h"
#include "startup/log_target.h"
#include "startup/program_file.h"
#include "startup/setup_form.h"

namespace startup {

namespace {

int StopWith(ui::Application& app, const std::string& text, int exitCode = exit_code::EntryStopped) {
    app.MessageBox(nullptr, text, EntryMessageCaption, ui::miError, ui::mbOK);
    return exitCode;
}

// Rethrows the failure to reach its text, since an exception_ptr gives no direct access to it;
// without a log it does nothing.
void NoteFailure(engine::DecisionLog* log, std::exception_ptr failure) {
    if (!log) return;
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        log->Note(std::string("error: ") + error.what());
    } catch (...) {
        log->Note("error");
    }
}

// A switch the package makes wrong: its message, unless the run is silent.
int WrongUsage(ui::Application& app, const SetupSwitches& switches, engine::DecisionLog* log, const EWrongUsage& e) {
    if (log) log->Note(std::string("wrong usage: ") + e.what());
    if (switches.Silent) return exit_code::WrongUsage;
    return StopWith(app, UsageText(SwitchError{e.what()}), exit_code::WrongUsage);
}

// Creation, first showing and the load sequence; the reported error when
// one of them fails, and then no window (and `failure` the exit code).
std::unique_ptr<TFormSetup> StartUp(ui::Application& app, SetupServices& services, const std::string& path,
                                    const SetupSwitches& switches, engine::DecisionLog* log, int& failure) {
    failure = exit_code::Failed;
    std::unique_ptr<TFormSetup> form;
    try {
        form = std::make_unique<TFormSetup>(app, services, path, switches, log);
    } catch (...) {
        NoteFailure(log, std::current_exception());
        app.HandleException(std::current_exception());
        DeleteProgramFile(services.Host, "");
        return nullptr;
    }
    try {
        form->Show();
        form->Repaint();
        if (form->CanInstall() && !switches.Unattended()) form->LoadSequence();
        return form;
    } catch (const EWrongUsage& e) {
        failure = WrongUsage(app, switches, log, e);
        return nullptr;
    } catch (...) {
        NoteFailure(log, std::current_exception());
        app.HandleException(std::current_exception());
        return nullptr;
    }
}

// The package checked, the window created and shown, and the wizard's run
// or the silent installation.
int Run(const std::string& path, const SetupSwitches& switches, engine::DecisionLog* log, ui::Application& app,
        SetupServices& services) {
    if (!services.Host.Files.FileExists(path)) {
        if (log) log->Note("no such package: " + path);
        if (switches.Silent) return exit_code::EntryStopped;
        return StopWith(app, UnopenablePackagePrefix + path);
    }
    app.SetTitle("Cobblestow Setup");
    int failure = exit_code::Failed;
    std::unique_ptr<TFormSetup> form = StartUp(app, services, path, switches, log, failure);
    if (!form) return failure;
    if (!switches.Unattended()) {
        app.Run();
        return form->ExitCode();
    }
    try {
        return form->InstallSilently();
    } catch (const EWrongUsage& e) {
        return WrongUsage(app, switches, log, e);
    } catch (...) {
        NoteFailure(log, std::current_exception());
        app.HandleException(std::current_exception());
        return exit_code::Failed;
    }
}

// The diagnostic log, in a folder made for it when there is none yet.
std::unique_ptr<DiagnosticLog> OpenDiagnosticLog(platform::Host& host, const std::string& path) {
    std::string folder = engine::FolderPartOf(path);
    if (!folder.empty()) (void)engine::CreateFolderPath(host.Files, folder);
    return std::make_unique<DiagnosticLog>(host, path);
}

}  // namespace

int RunSetupCommandLine(const std::string& commandLine, ui::Application& app, SetupServices& services) {
    SetupCommandLine line = SplitCommandLine(commandLine);
    if (!line.PackagePath) return StopWith(app, NoPackageMessage);
    bool silent = WantsSilence(line.Switches);
    SetupSwitches switches;
    try {
        switches = ParseSwitches(line.Switches);
    } catch (const SwitchError& error) {
        // A silent run shows nothing, not even this: the exit code tells.
        if (silent) return exit_code::WrongUsage;
        return StopWith(app, UsageText(error), exit_code::WrongUsage);
    }
    // "setup.exe /?" started without a package asks for the usage too.
    if (switches.ShowUsage || *line.PackagePath == "/?") {
        if (!switches.Silent) app.MessageBox(nullptr, UsageText(), "Cobblestow Setup", ui::miInformation, ui::mbOK);
        return exit_code::Installed;
    }
    std::unique_ptr<DiagnosticLog> log;
    if (switches.LogFile) {
        if (auto packageFile = PackageFileNamedAsLog(services.Host, *switches.LogFile, *line.PackagePath)) {
            if (switches.Silent) return exit_code::WrongUsage;
            return StopWith(app,
                            "The diagnostic log " + *switches.LogFile + " cannot be written: it is " + *packageFile +
                                ".\r\rName another file after /LOG=.",
                            exit_code::WrongUsage);
        }
        try {
            log = OpenDiagnosticLog(services.Host, *switches.LogFile);
        } catch (const std::exception& error) {
            if (switches.Silent) return exit_code::WrongUsage;
            return StopWith(app, error.what(), exit_code::WrongUsage);
        }
    }
    int code = Run(*line.PackagePath, switches, log.get(), app, services);
    if (log) log->Note("exit code " + std::to_string(code));
    return code;
}

int RunSetup(const std::vector<std::string>& arguments, ui::Application& app, SetupServices& services) {
    return RunSetupCommandLine(JoinedArguments(arguments), app, services);
}

}  // namespace startup
