// setup.exe: the Windows program. Everything it does is in startup/ and
// below; here the Windows implementations are put together.
#include <exception>
#include <string>
#include <vector>

#include "apps/setup/program_services.h"
#include "apps/setup/windows_api.h"
#include "platform/win32/win32_host.h"
#include "startup/program_entry.h"
#include "ui/win32/win32_printers.h"
#include "ui/win32/win32_ui.h"

int main(int argc, char** argv) {
    platform::win32::Win32Host host;
    std::unique_ptr<ui::Backend> backend;
    try {
        backend = ui::win32::MakeBackend();
    } catch (const std::exception& error) {
        // Without windows of its own the program can only tell Windows' box.
        MessageBoxA(nullptr, error.what(), "Cobblestow Setup", MB_ICONERROR | MB_OK);
        return 1;
    }
    ui::Application app(std::move(backend));
    std::unique_ptr<ui::Printers> printers = ui::win32::MakePrinters();
    startup::SetupServices services{host.host(),
                                    setup_app::WindowHandleOf,
                                    setup_app::UserLongDate,
                                    setup_app::UserDecimalSeparator(),
                                    printers.get(),
                                    setup_app::UserPrintDates()};
    return startup::RunSetup(std::vector<std::string>(argv, argv + argc), app, services);
}
