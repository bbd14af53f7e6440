// The switches a setup accepts after the package's path, for unattended
// installations and deployment tools (the names other installers use are
// taken as aliases, since deployment tools send those):
//   /S, /VERYSILENT  silent: no window and no question (the package's default
//                    components and folders; every question takes its
//                    default answer, so an error ends the installation)
//   /SILENT          a progress window, and no question
//   /SUPPRESSMSGBOXES  no question waits for the user: each takes its default
//   /D=PATH, /DIR=PATH  the application folder (also the wizard's default)
//   /LOG=FILE        a diagnostic log of every decision, in UTF-8 text
//   /COMPONENTS=A,B  the components to install, by name
//   /RESTART         a silent installation may restart Windows when it must
//   /NORESTART       it never does (the default; it overrides /RESTART)
//   /ALLOWDOWNGRADE  a silent installation may replace a newer release
//   /?               the usage, and nothing else
//
// The switches are read from the raw command line, one way in every program
// that reads them: blanks separate switches; a switch may be quoted whole
// ("/D=C:\My Apps", as PowerShell, .NET and Python quote an argument with a
// blank) or its value alone (/LOG="C:\my logs\x.log"), with the C runtime's
// rules for backslashes before a quote. An unquoted value runs to the next
// switch (a blank followed by "/", which no folder or file name holds) or
// the end of the line, blanks as written, trailing blanks dropped. Switch
// names are case-insensitive. Words that are not switches (not beginning
// with "/") are ignored, as they always were.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/errors.h"

namespace startup {

struct SetupSwitches {
    bool Silent = false;        // no window at all
    bool ProgressOnly = false;  // a progress window, no question
    bool SuppressMessageBoxes = false;
    bool RestartAllowed = false;
    bool AllowDowngrade = false;
    bool ShowUsage = false;
    std::optional<std::string> AppFolder;
    std::optional<std::string> LogFile;
    std::optional<std::vector<std::string>> Components;

    // Nobody answers a question: the installation starts at once, and each
    // question takes the answer that changes nothing.
    bool Unattended() const { return Silent || ProgressOnly; }
};

struct SwitchError {
    std::string Message;  // names the switch, and lists the known ones
};

// A switch that the package makes wrong (a component it does not have),
// found once the package is read.
class EWrongUsage : public base::Exception {
public:
    using base::Exception::Exception;
};

// One switch as written: its name (with the "=" when it has a value) and
// its value, unquoted.
struct WrittenSwitch {
    std::string Name;
    std::optional<std::string> Value;
    std::string Text;  // as the messages name it
};

// The switches of the raw line in order, plain words left out. Raises
// SwitchError for an unclosed quote unless `lenient`.
std::vector<WrittenSwitch> WrittenSwitches(std::string_view line, bool lenient);
// The same without raising (the bootstrap has no exceptions): `closed` is
// false when a quote is still open at the end of the line.
std::vector<WrittenSwitch> ReadWrittenSwitches(std::string_view line, bool& closed);

// `line`: the raw command line after the package's path. Raises SwitchError
// for a switch it does not know, one without its value, an unclosed quote
// or a folder that is not a full path.
SetupSwitches ParseSwitches(std::string_view line);

// Whether the raw switches ask for no window, even when others are wrong:
// such a run never shows a window, not even to say that.
bool WantsSilence(std::string_view line);

// The text of the usage box: the problem, then the switches.
std::string UsageText(const SwitchError& error);
// The switches alone, for /?.
std::string UsageText();

}  // namespace startup
