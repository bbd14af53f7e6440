// start, start-line, wait-gone, expect-exit-code: the program under test as
// a process; run-line: another program run to its end beside it.
#include <cstdio>

#include "startup/command_line.h"
#include "tests/driver/commands.h"
#include "tests/driver/failure.h"
#include "tests/driver/text.h"

namespace driver {

namespace {

// Takes the line by value because CreateProcess wants a buffer it may write to. With no separate
// program name, the first word of the line names the program. The caller owns the returned
// hProcess and has to close or keep it.
PROCESS_INFORMATION Launched(std::string commandLine) {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started))
        throw Failure("cannot start " + Quoted(commandLine) + ": error " + std::to_string(GetLastError()));
    // Closing the handle does not stop the thread; nothing here needs it.
    CloseHandle(started.hThread);
    return started;
}

// The command line exactly as given (one argument, quotes written as \"):
// the quoting of a deployment tool, blanks and all.
void StartLine(Session& session, const Arguments& arguments) {
    // The handle stays set after the program has ended, so this refuses a second start for the
    // whole script, whether by start or start-line.
    if (session.Process) throw UsageError("start runs one program per script");
    PROCESS_INFORMATION started = Launched(arguments[0]);
    // Kept open on purpose: HasEnded and ExpectExitCode ask this handle about the program after it
    // has ended.
    session.Process = started.hProcess;
    session.ProcessId = started.dwProcessId;
    std::printf("started %s (process %lu)\n", arguments[0].c_str(), started.dwProcessId);
}

// A second program, beside the one under test, run to its end within the
// bound; its exit code must be CODE.
void RunLine(Session& session, const Arguments& arguments) {
    int expected = ParseNumber(arguments[0], "an exit code");
    int timeout = TimeoutArgument(session, arguments, 2);
    PROCESS_INFORMATION started = Launched(arguments[1]);
    DWORD waited = WaitForSingleObject(started.hProcess, static_cast<DWORD>(timeout));
    DWORD code = 0;
    // Has to come before the handle is closed. If the wait ran out, the code read here is only the
    // mark of a running process, and the test of waited below throws before it is used.
    GetExitCodeProcess(started.hProcess, &code);
    CloseHandle(started.hProcess);
    if (waited != WAIT_OBJECT_0) throw Failure("the program " + Quoted(arguments[1]) + " did not end in time");
    std::printf("ran %s: exit code %lu\n", arguments[1].c_str(), code);
    // Exit codes are unsigned, so the cast lets a script expect a negative one: 4294967295
    // compares equal to -1.
    if (int(code) != expected)
        throw Failure("exit code: expected " + std::to_string(expected) + ", seen " + std::to_string(code));
}

// Unlike StartLine, quotes each argument by itself before joining them, so that blanks within one
// do not split it. The line then goes to the wide CreateProcess, which spares it the conversion
// through the system's ANSI code page.
void Start(Session& session, const Arguments& arguments) {
    if (session.Process) throw UsageError("start runs one program per script");
    std::vector<std::string> quoted;
    for (const auto& argument : arguments) quoted.push_back(startup::QuotedArgument(argument));
    std::string commandLine = Joined(quoted);
    std::wstring wideLine = WideOfScript(commandLine);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(nullptr, wideLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started))
        throw Failure("cannot start " + Quoted(commandLine) + ": error " + std::to_string(GetLastError()));
    CloseHandle(started.hThread);
    session.Process = started.hProcess;
    session.ProcessId = started.dwProcessId;
    std::printf("started %s (process %lu)\n", commandLine.c_str(), started.dwProcessId);
}

// With a process handle the answer comes from the process, by a wait of 0 ms that returns at once.
// A program known only by its window counts as ended when that window is gone.
bool HasEnded(const Session& session) {
    if (session.Process) return WaitForSingleObject(session.Process, 0) == WAIT_OBJECT_0;
    return !IsWindow(session.Window);
}

void WaitGone(Session& session, const Arguments& arguments) {
    if (!session.Process && !session.Window) throw UsageError("wait-gone needs a program from start or wait-window");
    int timeout = TimeoutArgument(session, arguments, 0);
    bool ended = PollUntil(timeout, [&] {
        // Asked before the message box, so a program that has already ended passes without that
        // check.
        if (HasEnded(session)) return true;
        FailOnMessageBox(session, "the program to end");
        return false;
    });
    if (!ended) throw Failure("the program did not end within " + std::to_string(timeout) + " ms");
    // Only a process handle can give an exit code; for a program found by its window the other
    // message is printed.
    if (DWORD code = 0; session.Process && GetExitCodeProcess(session.Process, &code))
        std::printf("the program ended with exit code %lu\n", code);
    else std::printf("the program's window is gone\n");
}

void ExpectExitCode(Session& session, const Arguments& arguments) {
    int expected = ParseNumber(arguments[0], "an exit code");
    if (!session.Process) throw UsageError("expect-exit-code needs a program from start");
    DWORD code = 0;
    // HasEnded must come first: GetExitCodeProcess also succeeds for a running process and then
    // gives 259. This command does not wait, so a script runs wait-gone before it.
    if (!HasEnded(session) || !GetExitCodeProcess(session.Process, &code))
        throw Failure("the program is still running: its exit code is not known yet");
    if (int(code) != expected)
        throw Failure("exit code: expected " + std::to_string(expected) + ", seen " + std::to_string(code));
}

// An optional timeout is the last argument, so the index passed to TimeoutArgument is one less
// than the maximum here: 2 for run-line, 0 for wait-gone.
constexpr CommandSpec kCommands[] = {
    {"start", "PROGRAM [ARGUMENTS...]", 1, -1, Start},
    {"start-line", "COMMAND-LINE   (one argument, as the program is to get it)", 1, 1, StartLine},
    {"run-line", "CODE COMMAND-LINE [TIMEOUT_MS]   (another program, to its end)", 2, 3, RunLine},
    {"wait-gone", "[TIMEOUT_MS]", 0, 1, WaitGone},
    {"expect-exit-code", "CODE", 1, 1, ExpectExitCode},
};

}  // namespace

std::span<const CommandSpec> ProgramCommands() { return kCommands; }

}  // namespace driver
