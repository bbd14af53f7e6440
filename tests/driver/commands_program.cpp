// start, wait-gone, expect-exit-code: the program under test as a process.
#include <cstdio>

#include "tests/driver/commands.h"
#include "tests/driver/failure.h"
#include "tests/driver/text.h"

namespace driver {

namespace {

// One argument as the C runtime of the started program will split it again.
std::string QuotedArgument(const std::string& argument) {
    if (!argument.empty() && argument.find_first_of(" \t\"") == std::string::npos) return argument;
    std::string quoted = "\"";
    size_t backslashes = 0;
    for (char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        quoted.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(2 * backslashes, '\\');
    return quoted + "\"";
}

void Start(Session& session, const Arguments& arguments) {
    if (session.Process) throw UsageError("start runs one program per script");
    std::vector<std::string> quoted;
    for (const auto& argument : arguments) quoted.push_back(QuotedArgument(argument));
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

bool HasEnded(const Session& session) {
    if (session.Process) return WaitForSingleObject(session.Process, 0) == WAIT_OBJECT_0;
    return !IsWindow(session.Window);
}

void WaitGone(Session& session, const Arguments& arguments) {
    if (!session.Process && !session.Window) throw UsageError("wait-gone needs a program from start or wait-window");
    int timeout = TimeoutArgument(session, arguments, 0);
    bool ended = PollUntil(timeout, [&] {
        if (HasEnded(session)) return true;
        FailOnMessageBox(session, "the program to end");
        return false;
    });
    if (!ended) throw Failure("the program did not end within " + std::to_string(timeout) + " ms");
    if (DWORD code = 0; session.Process && GetExitCodeProcess(session.Process, &code))
        std::printf("the program ended with exit code %lu\n", code);
    else
        std::printf("the program's window is gone\n");
}

void ExpectExitCode(Session& session, const Arguments& arguments) {
    int expected = ParseNumber(arguments[0], "an exit code");
    if (!session.Process) throw UsageError("expect-exit-code needs a program from start");
    DWORD code = 0;
    if (!HasEnded(session) || !GetExitCodeProcess(session.Process, &code))
        throw Failure("the program is still running: its exit code is not known yet");
    if (int(code) != expected)
        throw Failure("exit code: expected " + std::to_string(expected) + ", seen " + std::to_string(code));
}

constexpr CommandSpec kCommands[] = {
    {"start", "PROGRAM [ARGUMENTS...]", 1, -1, Start},
    {"wait-gone", "[TIMEOUT_MS]", 0, 1, WaitGone},
    {"expect-exit-code", "CODE", 1, 1, ExpectExitCode},
};

}  // namespace

std::span<const CommandSpec> ProgramCommands() { return kCommands; }

}  // namespace driver
