// The switches a setup accepts after the package's path, for unattended
// installations and deployment tools:
//   /S          silent: no window and no question (the package's default
//               components and folders; every question takes its default
//               answer, so an error ends the installation)
//   /D=PATH     the application folder; it must come last, and takes the
//               rest of the command line, blanks included
//   /RESTART    a silent installation may restart Windows when it must
//   /LOG=FILE   a diagnostic log of every decision, in UTF-8 text
// Switch names are case-insensitive. Arguments that are not switches (not
// beginning with "/") are ignored, as they always were.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace startup {

struct SetupSwitches {
    bool Silent = false;
    bool RestartAllowed = false;
    std::optional<std::string> AppFolder;
    std::optional<std::string> LogFile;
};

struct SwitchError {
    std::string Message;  // names the switch, and lists the known ones
};

// `arguments`: what follows the package's path. Raises SwitchError for a
// switch it does not know or one without its value.
SetupSwitches ParseSwitches(const std::vector<std::string>& arguments);

// Whether the arguments after the program's name and the package's path
// hold /S, even when other switches are wrong: such a run never shows a
// window, not even to say that.
bool WantsSilence(const std::vector<std::string>& arguments);

// The text of the usage box: the problem, then the switches.
std::string UsageText(const SwitchError& error);

}  // namespace startup
