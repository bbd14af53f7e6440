// The program's entry: the one argument (the setup package's path) is
// checked, the main window created and shown, the load sequence run when the
// user may install, and the message loop run until the window closes.
//
// An error while the window is created, first shown or loaded is shown in
// the application's standard report, and the program then ends: nothing may
// be installed from a package that did not load.
#pragma once
#include <string>
#include <vector>

#include "startup/services.h"
#include "ui/application.h"

namespace startup {

// The two fixed messages of the entry, shown with no owner window, the
// caption below, the error icon and OK.
inline constexpr const char* EntryMessageCaption = "Halcyra Cobblestow";
inline constexpr const char* NoPackageMessage =
    "This executable is part of an installation program and serves no purpose on its own.\r"
    "It will be automatically deleted the next time you start your computer.";
inline constexpr const char* UnopenablePackagePrefix = "Unable to open file ";

// `commandLine` as Windows gives it (command_line.h): the program's name,
// the package's path, then the switches (switches.h). Returns the process's
// exit code (exit_codes.h).
int RunSetupCommandLine(const std::string& commandLine, ui::Application& app, SetupServices& services);
// The same for the words of a command line, its program's name first, quoted
// as the C runtime quotes them.
int RunSetup(const std::vector<std::string>& arguments, ui::Application& app, SetupServices& services);

}  // namespace startup
