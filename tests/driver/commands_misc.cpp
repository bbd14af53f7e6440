// echo, sleep, wait-bound, settle-bound, poll-interval, lap: the script's
// own pace, and its clock.
#include <cstdio>

#include "tests/driver/commands.h"
#include "tests/driver/text.h"

namespace driver {

namespace {

void Echo(Session&, const Arguments& arguments) { std::printf("%s\n", Joined(arguments).c_str()); }

void SleepFor(Session&, const Arguments& arguments) { Sleep(DWORD(ParseNumber(arguments[0], "a time"))); }

void WaitBound(Session& session, const Arguments& arguments) {
    session.WaitMs = ParseNumber(arguments[0], "a timeout in milliseconds");
}

void SettleBound(Session& session, const Arguments& arguments) {
    session.SettleMs = ParseNumber(arguments[0], "a time in milliseconds");
}

void PollInterval(Session&, const Arguments& arguments) {
    PollIntervalMs = ParseNumber(arguments[0], "a time in milliseconds");
}

// Milliseconds since the first lap, to the microsecond; for timing what a
// program does between two commands (a benchmark reads the laps).
void Lap(Session&, const Arguments& arguments) {
    static LARGE_INTEGER frequency{}, first{};
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    if (!frequency.QuadPart) {
        QueryPerformanceFrequency(&frequency);
        first = now;
    }
    double ms = double(now.QuadPart - first.QuadPart) * 1000.0 / double(frequency.QuadPart);
    std::printf("lap %s %.3f\n", Joined(arguments).c_str(), ms);
}

constexpr CommandSpec kCommands[] = {
    {"echo", "[WORDS...]", 0, -1, Echo},
    {"sleep", "MS", 1, 1, SleepFor},
    {"wait-bound", "MS   (default bound of the wait-* commands, 15000)", 1, 1, WaitBound},
    {"settle-bound", "MS   (how long an expect-* may take to come true, 3000)", 1, 1, SettleBound},
    {"poll-interval", "MS   (how often a wait looks, 40)", 1, 1, PollInterval},
    {"lap", "NAME   (prints \"lap NAME MS\": milliseconds since the first lap)", 1, -1, Lap},
};

}  // namespace

std::span<const CommandSpec> MiscCommands() { return kCommands; }

}  // namespace driver
