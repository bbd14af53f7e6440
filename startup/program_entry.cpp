#include "startup/program_entry.h"

#include <memory>

#include "startup/exit_codes.h"
#include "startup/program_file.h"
#include "startup/setup_form.h"

namespace startup {

namespace {

int StopWith(ui::Application& app, const std::string& text, int exitCode = exit_code::EntryStopped) {
    app.MessageBox(nullptr, text, EntryMessageCaption, ui::miError, ui::mbOK);
    return exitCode;
}

// Creation, first showing and the load sequence; the reported error when
// one of them fails, and then no window.
std::unique_ptr<TFormSetup> StartUp(ui::Application& app, SetupServices& services, const std::string& path,
                                    const SetupSwitches& switches) {
    std::unique_ptr<TFormSetup> form;
    try {
        form = std::make_unique<TFormSetup>(app, services, path, switches);
    } catch (...) {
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
        app.HandleException(std::current_exception());
        return nullptr;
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
    if (!services.Host.Files.FileExists(path)) {
        if (switches.Silent) return exit_code::EntryStopped;
        return StopWith(app, UnopenablePackagePrefix + path);
    }
    app.SetTitle("Cobblestow Setup");
    std::unique_ptr<TFormSetup> form = StartUp(app, services, path, switches);
    if (!form) return exit_code::Failed;
    if (switches.Silent) {
        try {
            return form->InstallSilently();
        } catch (...) {
            app.HandleException(std::current_exception());
            return exit_code::Failed;
        }
    }
    app.Run();
    return form->ExitCode();
}

}  // namespace startup
