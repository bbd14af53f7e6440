// The state a script builds up as it runs: the program it started, the
// window and message box it is looking at, and its time bounds.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/driver/win.h"

namespace driver {

struct Session {
    HANDLE Process = nullptr;  // the program `start` started, if any
    DWORD ProcessId = 0;       // 0: windows of any process count
    HWND Window = nullptr;     // found by wait-window
    HWND Box = nullptr;        // found by wait-box
    int WaitMs = 15000;        // default bound of the wait-* commands
    int SettleMs = 3000;       // how long an expectation may take to come true
    std::vector<HANDLE> HeldFiles;

    HWND RequireWindow() const;
    HWND RequireBox() const;
};

// How often PollUntil looks (poll-interval): every look costs the program
// under test some time of the Wine server too.
extern int PollIntervalMs;

// Checks `condition` every PollIntervalMs milliseconds until it holds or
// `timeoutMs` have passed; returns whether it held.
bool PollUntil(int timeoutMs, const std::function<bool()>& condition);

// An expectation that may need a moment to come true: `check` returns the
// reason it does not hold, or nothing when it holds. Retried for the
// session's settle time; then a Failure with the last reason.
void Expect(const Session& session, const std::function<std::optional<std::string>()>& check);

// While waiting for something else, a message box of the program is a
// failure at once: its text says what went wrong.
void FailOnMessageBox(const Session& session, const std::string& waitingFor);

}  // namespace driver
