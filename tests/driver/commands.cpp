/*
 * Turns the words of one command into a call of its handler and builds the help text, both from
 * the same group tables, so a command listed in the help can also be run. RunCommand looks up the
 * first word, checks the number of the remaining words, then calls the handler with the session.
 * Handlers that wait use TimeoutArgument for their optional last argument.
 */
#include "tests/driver/commands.h"

#include "tests/driver/failure.h"
#include "tests/driver/text.h"

namespace driver {

namespace {

// The first exact, case-sensitive match wins. The pointer leads into the group's table, not into
// the loop's span, so it outlives the loop.
const CommandSpec* FindCommand(const std::string& name) {
    for (auto group : {ProgramCommands(), FileCommands(), WindowCommands(), ControlCommands(), TreeCommands(),
                       BoxCommands(), MiscCommands(), FolderTreeCommands(), KeyboardCommands(), LayoutCommands()})
        for (const auto& command : group)
            if (name == command.Name) return &command;
    return nullptr;
}

}  // namespace

// Positions count from 0: "wait-box Error" has one argument, so position 1 is absent and the
// session's WaitMs applies.
int TimeoutArgument(const Session& session, const Arguments& arguments, size_t position) {
    if (arguments.size() <= position) return session.WaitMs;
    return ParseNumber(arguments[position], "a timeout in milliseconds");
}

void RunCommand(Session& session, const Command& command) {
    const std::string& name = command.Words.at(0);
    const CommandSpec* definition = FindCommand(name);
    if (!definition) throw UsageError("unknown command " + Quoted(name) + " (cobble_driver --help lists them)");
    Arguments arguments(command.Words.begin() + 1, command.Words.end());
    int count = int(arguments.size());
    // Handlers index their arguments unchecked, so the count must be settled before Run.
    if (count < definition->MinArguments || (definition->MaxArguments >= 0 && count > definition->MaxArguments))
        throw UsageError("usage: " + name + " " + definition->Usage);
    definition->Run(session, arguments);
}

std::string HelpText() {
    std::string text =
        "cobble_driver: drives a program's window for tests.\n"
        "usage: cobble_driver [-f SCRIPT | COMMAND ARGUMENTS...] [-- ...]\n"
        "Commands on the command line are separated by a lone \"--\"; a script has one\n"
        "command per line, \"#\" starts a comment. Controls are named by their caption\n"
        "(\"Install\" finds \"&Install\"), ~SUBSTRING, @X,Y (top-left corner) or #N (list).\n"
        "Texts write line breaks and tabs as {CR}, {LF} and {TAB}; \"~TEXT\" expects a\n"
        "text containing TEXT. Exit code 0: all passed; 1: an expectation failed or a\n"
        "wait timed out; 2: a mistake in the script.\n\nCommands:\n";
    for (auto group : {ProgramCommands(), FileCommands(), WindowCommands(), ControlCommands(), TreeCommands(),
                       BoxCommands(), MiscCommands(), FolderTreeCommands(), KeyboardCommands(), LayoutCommands()})
        for (const auto& command : group) text += std::string("  ") + command.Name + " " + command.Usage + "\n";
    return text;
}

}  // namespace driver
