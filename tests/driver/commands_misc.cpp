// echo, sleep, wait-bound, settle-bound: the script's own pace.
#include <cstdio>

#include "tests/driver/commands.h"
#include "tests/driver/text.h"

namespace driver {

namespace {

void Echo(Session&, const Arguments& arguments) {
    std::printf("%s\n", Joined(arguments).c_str());
}

void SleepFor(Session&, const Arguments& arguments) { Sleep(DWORD(ParseNumber(arguments[0], "a time"))); }

void WaitBound(Session& session, const Arguments& arguments) {
    session.WaitMs = ParseNumber(arguments[0], "a timeout in milliseconds");
}

void SettleBound(Session& session, const Arguments& arguments) {
    session.SettleMs = ParseNumber(arguments[0], "a time in milliseconds");
}

constexpr CommandSpec kCommands[] = {
    {"echo", "[WORDS...]", 0, -1, Echo},
    {"sleep", "MS", 1, 1, SleepFor},
    {"wait-bound", "MS   (default bound of the wait-* commands, 15000)", 1, 1, WaitBound},
    {"settle-bound", "MS   (how long an expect-* may take to come true, 3000)", 1, 1, SettleBound},
};

}  // namespace

std::span<const CommandSpec> MiscCommands() { return kCommands; }

}  // namespace driver
