// setup.exe: the Windows program. Everything it does is in startup/ and
// below; here the Windows implementations are put together. A silent run
// (/S) puts the wizard on the widget layer's in-memory backend instead of
// real windows, so that it never shows anything.
#include <exception>
#include <string>
#include <vector>

#include "apps/setup/windows_api.h"
#include "platform/win32/system_library.h"
#include "platform/win32/wide_names.h"
#include "platform/win32/win32_host.h"
#include "startup/ansi_command_line.h"
#include "startup/command_line.h"
#include "startup/program_entry.h"
#include "startup/switches.h"
#include "startup/unnameable_argument.h"
#include "ui/headless/headless_backend.h"
#include "ui/win32/win32_printers.h"
#include "ui/win32/win32_ui.h"

namespace {

// Nobody answers a silent run's boxes: each takes the answer that changes
// nothing (No where there is one, else the first button).
std::unique_ptr<ui::Backend> SilentBackend() {
    auto backend = std::make_unique<ui::headless::HeadlessBackend>();
    backend->SetMessageBoxScript([](const ui::MessageBoxRequest& request) {
        std::vector<ui::ModalResult> buttons = ui::ButtonsOf(request.Buttons);
        for (ui::ModalResult button : buttons)
            if (button == ui::mrNo || button == ui::mrCancel) return button;
        return buttons.front();
    });
    return backend;
}

// A path of the command line the code page cannot name: the run is refused
// before anything is read, in the wide message box that shows it as typed.
int Refuse(const std::string& utf8, const platform::UnnameableArgument& unnamed) {
    startup::EntryRefusal refusal = startup::RefusalOf(unnamed);
    if (!startup::WantsSilence(startup::SplitCommandLine(utf8).Switches))
        MessageBoxW(nullptr, platform::win32::WideOf(refusal.Message).c_str(),
                    platform::win32::WideOf(startup::EntryMessageCaption).c_str(), MB_ICONERROR | MB_OK);
    return refusal.ExitCode;
}

}  // namespace

int main() {
    // The setup usually runs from a download folder, where anyone may have
    // left a DLL: from here on no library comes from the program's folder.
    platform::win32::RestrictLibrarySearch();
    // The command line in UTF-16 and raw, not split into the C runtime's
    // words: the switches keep their blanks and quotes as written
    // (startup/command_line.h); its paths named in the code page.
    std::string utf8 = platform::win32::Utf8Of(GetCommandLineW());
    platform::win32::Win32WideNames names;
    auto named = startup::AnsiCommandLine(utf8, names);
    if (!named) return Refuse(utf8, named.error());
    std::string commandLine = std::move(*named);
    bool silent = startup::WantsSilence(startup::SplitCommandLine(commandLine).Switches);
    platform::win32::Win32Host host;
    std::unique_ptr<ui::Backend> backend;
    try {
        backend = silent ? SilentBackend() : ui::win32::MakeBackend();
    } catch (const std::exception& error) {
        // Without windows of its own the program can only tell Windows' box.
        if (!silent) MessageBoxA(nullptr, error.what(), "Cobblestow Setup", MB_ICONERROR | MB_OK);
        return 1603;
    }
    ui::Application app(std::move(backend));
    std::unique_ptr<ui::Printers> printers = ui::win32::MakePrinters();
    startup::SetupServices services{host.host(), silent ? wizard::WindowHandleOf() : ui::win32::WindowHandleOf,
                                    printers.get()};
    return startup::RunSetupCommandLine(commandLine, app, services);
}
