// The driver's commands, in groups, and running one of them.
#pragma once
#include <span>
#include <string>
#include <vector>

#include "tests/driver/script.h"
#include "tests/driver/session.h"

namespace driver {

using Arguments = std::vector<std::string>;  // the words after the command's name

struct CommandSpec {
    const char* Name;
    const char* Usage;  // the arguments, for the help text
    int MinArguments;
    int MaxArguments;  // -1: any number
    void (*Run)(Session&, const Arguments&);
};

std::span<const CommandSpec> ProgramCommands();     // start, wait-gone
std::span<const CommandSpec> FileCommands();        // what a user does with files meanwhile
std::span<const CommandSpec> WindowCommands();      // wait-window, list, screenshot
std::span<const CommandSpec> ControlCommands();     // expect-*, wait-control, click, hover
std::span<const CommandSpec> TreeCommands();        // tree views: their nodes, clicks and keys
std::span<const CommandSpec> BoxCommands();         // wait-box, answer-box
std::span<const CommandSpec> MiscCommands();        // sleep, echo, time bounds
std::span<const CommandSpec> FolderTreeCommands();  // a folder tree and its edit, device changes
std::span<const CommandSpec> KeyboardCommands();    // real keys typed, the focus read back
std::span<const CommandSpec> LayoutCommands();      // places at the window's dpi, texts that fit

void RunCommand(Session& session, const Command& command);
std::string HelpText();

// "[TIMEOUT_MS]" as the last argument, or the session's default.
int TimeoutArgument(const Session& session, const Arguments& arguments, size_t position);

}  // namespace driver
