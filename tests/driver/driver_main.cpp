// cobble_driver: drives a Windows program through its real window, for the
// end-to-end tests and the demo. It finds the program's window, reads its
// controls (class, text, place, state) and message boxes, clicks buttons,
// moves the mouse pointer and answers boxes, and fails with a clear message
// and a non-zero exit code when the program does not do what the script
// expects in time.
#include <cstdio>
#include <cstring>

#include "tests/driver/commands.h"
#include "tests/driver/control_facts.h"
#include "tests/driver/failure.h"
#include "tests/driver/text.h"
#include "tests/driver/top_windows.h"

namespace {

using namespace driver;

std::string CommandText(const Command& command) { return Joined(command.Words); }

// What was on screen when the script failed: the window's controls and any
// message box, which usually say what went wrong.
void PrintContext(const Session& session) {
    if (session.Window && IsWindow(session.Window)) {
        std::fprintf(stderr, "the window %s held:\n", Quoted(WindowTextOf(session.Window)).c_str());
        for (const auto& child : ChildrenOf(session.Window)) std::fprintf(stderr, "  %s\n", Describe(child).c_str());
    }
    for (const auto& top : TopWindows(session.ProcessId))
        if (top.Visible && top.ClassName == kDialogClass)
            std::fprintf(stderr, "on screen: %s\n", Describe(ReadMessageBox(top.Window)).c_str());
}

// A program the script started is not left running after a failure.
void EndStartedProgram(const Session& session) {
    if (session.Process && WaitForSingleObject(session.Process, 0) != WAIT_OBJECT_0) {
        TerminateProcess(session.Process, 1);
        std::fprintf(stderr, "the program the script started was ended\n");
    }
}

int Run(const std::vector<Command>& commands) {
    Session session;
    DWORD start = GetTickCount();
    for (const auto& command : commands) {
        std::printf("[%s %+.2fs] %s\n", command.Origin.c_str(), (GetTickCount() - start) / 1000.0,
                    CommandText(command).c_str());
        try {
            RunCommand(session, command);
        } catch (const Failure& failure) {
            std::fprintf(stderr, "cobble_driver: FAILED at %s (%s):\n  %s\n", command.Origin.c_str(),
                         CommandText(command).c_str(), failure.what());
            PrintContext(session);
            EndStartedProgram(session);
            return 1;
        } catch (const UsageError& error) {
            std::fprintf(stderr, "cobble_driver: mistake in the script at %s (%s): %s\n", command.Origin.c_str(),
                         CommandText(command).c_str(), error.what());
            EndStartedProgram(session);
            return 2;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    if (argc < 2 || std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
        std::fputs(HelpText().c_str(), argc < 2 ? stderr : stdout);
        return argc < 2 ? 2 : 0;
    }
    try {
        return Run(CommandsOfArguments(argc, argv));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "cobble_driver: %s\n", error.what());
        return 2;
    }
}
