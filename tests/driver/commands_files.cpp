// move-file, copy-file, hold-file, write-file: what a user (or a program the
// setup starts) does with files while the program under test runs.
#include <cstdio>

#include "tests/driver/commands.h"
#include "tests/driver/failure.h"
#include "tests/driver/text.h"

namespace driver {

namespace {

[[noreturn]] void FailWith(const std::string& what) {
    throw Failure(what + ": error " + std::to_string(GetLastError()));
}

void MoveOne(Session&, const Arguments& arguments) {
    if (!MoveFileExA(arguments[0].c_str(), arguments[1].c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED))
        FailWith("cannot move " + arguments[0] + " to " + arguments[1]);
}

void CopyOne(Session&, const Arguments& arguments) {
    if (!CopyFileA(arguments[0].c_str(), arguments[1].c_str(), FALSE))
        FailWith("cannot copy " + arguments[0] + " to " + arguments[1]);
}

// Opens the file with no sharing and keeps it open until the driver ends, as
// a running program keeps its own file.
void HoldOne(Session& session, const Arguments& arguments) {
    HANDLE file = CreateFileA(arguments[0].c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) FailWith("cannot open " + arguments[0] + " to hold it");
    session.HeldFiles.push_back(file);
}

// Writes the remaining words, joined by blanks, as the file's text. A setup
// may start the driver with this command to show that it ran, and with what.
void WriteOne(Session&, const Arguments& arguments) {
    std::string text = Joined({arguments.begin() + 1, arguments.end()});
    HANDLE file = CreateFileA(arguments[0].c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) FailWith("cannot create " + arguments[0]);
    DWORD written = 0;
    bool ok = ::WriteFile(file, text.data(), DWORD(text.size()), &written, nullptr) && written == text.size();
    CloseHandle(file);
    if (!ok) FailWith("cannot write " + arguments[0]);
}

constexpr CommandSpec kCommands[] = {
    {"move-file", "SOURCE DESTINATION", 2, 2, MoveOne},
    {"copy-file", "SOURCE DESTINATION", 2, 2, CopyOne},
    {"hold-file", "PATH", 1, 1, HoldOne},
    {"write-file", "PATH [WORDS...]", 1, -1, WriteOne},
};

}  // namespace

std::span<const CommandSpec> FileCommands() { return kCommands; }

}  // namespace driver
