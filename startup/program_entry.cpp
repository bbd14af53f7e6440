#include "startup/program_entry.h"

#include <memory>

#include "startup/program_file.h"
#include "startup/setup_form.h"

namespace startup {

namespace {

constexpr int ExitNormally = 0, ExitStopped = 1;

int StopWith(ui::Application& app, const std::string& text) {
    app.MessageBox(nullptr, text, EntryMessageCaption, ui::miError, ui::mbOK);
    return ExitStopped;
}

// Creation, first showing and the load sequence; the reported error when
// one of them fails, and then no window.
std::unique_ptr<TFormSetup> StartUp(ui::Application& app, SetupServices& services, const std::string& path) {
    std::unique_ptr<TFormSetup> form;
    try {
        form = std::make_unique<TFormSetup>(app, services, path);
    } catch (...) {
        app.HandleException(std::current_exception());
        DeleteProgramFile(services.Host, "");
        return nullptr;
    }
    try {
        form->Show();
        form->Repaint();
        if (form->CanInstall()) form->LoadSequence();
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
    if (!services.Host.Files.FileExists(path)) return StopWith(app, UnopenablePackagePrefix + path);
    app.SetTitle("Cobblestow Setup");
    std::unique_ptr<TFormSetup> form = StartUp(app, services, path);
    if (!form) return ExitStopped;
    app.Run();
    return ExitNormally;
}

}  // namespace startup
