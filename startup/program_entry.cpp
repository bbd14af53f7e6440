#include "startup/program_entry.h"

#include <memory>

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

// Creation, first showing and the load sequence; the reported error when
// one of them fails, and then no window.
std::unique_ptr<TFormSetup> StartUp(ui::Application& app, SetupServices& services, const std::string& path,
                                    const SetupSwitches& switches, engine::DecisionLog* log) {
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
        if (form->CanInstall() && !switches.Silent) form->LoadSequence();
        return form;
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
    std::unique_ptr<TFormSetup> form = StartUp(app, services, path, switches, log);
    if (!form) return exit_code::Failed;
    if (!switches.Silent) {
        app.Run();
        return form->ExitCode();
    }
    try {
        return form->InstallSilently();
    } catch (...) {
        NoteFailure(log, std::current_exception());
        app.HandleException(std::current_exception());
        return exit_code::Failed;
    }
}

}  // namespace

int RunSetup(const std::vector<std::string>& arguments, ui::Application& app, SetupServices& services) {
    if (arguments.size() < 2) return StopWith(app, NoPackageMessage);
    const std::string& path = arguments[1];
    SetupSwitches switches;
    try {
        switches = ParseSwitches({arguments.begin() + 2, arguments.end()});
    } catch (const SwitchError& error) {
        // A silent run shows nothing, not even this: the exit code tells.
        if (WantsSilence(arguments)) return exit_code::WrongUsage;
        return StopWith(app, UsageText(error), exit_code::WrongUsage);
    }
    std::unique_ptr<DiagnosticLog> log;
    if (switches.LogFile) {
        if (auto packageFile = PackageFileNamedAsLog(services.Host, *switches.LogFile, path)) {
            if (switches.Silent) return exit_code::WrongUsage;
            return StopWith(app,
                            "The diagnostic log " + *switches.LogFile + " cannot be written: it is " + *packageFile +
                                ".\r\rName another file after /LOG=.",
                            exit_code::WrongUsage);
        }
        try {
            log = std::make_unique<DiagnosticLog>(services.Host, *switches.LogFile);
        } catch (const std::exception& error) {
            if (switches.Silent) return exit_code::WrongUsage;
            return StopWith(app, error.what(), exit_code::WrongUsage);
        }
    }
    int code = Run(path, switches, log.get(), app, services);
    if (log) log->Note("exit code " + std::to_string(code));
    return code;
}

}  // namespace startup
