/*
 * Guards the handles a script has found and waits for conditions within a time bound. Expect is
 * built on PollUntil and turns the last unmet condition into a Failure, while FailOnMessageBox
 * looks once and reports the dialog it finds. A handle not yet set is a UsageError, one whose
 * window has gone is a Failure.
 */
#include "tests/driver/session.h"

#include "tests/driver/failure.h"
#include "tests/driver/top_windows.h"

namespace driver {

namespace {

constexpr DWORD kBoxTextMs = 300;

}  // namespace

HWND Session::RequireWindow() const {
    if (!Window) throw UsageError("no window yet: use wait-window first");
    if (!IsWindow(Window)) throw Failure("the window found by wait-window is gone");
    return Window;
}

HWND Session::RequireBox() const {
    if (!Box) throw UsageError("no message box yet: use wait-box first");
    if (!IsWindow(Box)) throw Failure("the message box found by wait-box is gone");
    return Box;
}

int PollIntervalMs = 40;

bool PollUntil(int timeoutMs, const std::function<bool()>& condition) {
    DWORD start = GetTickCount();
    for (;;) {
        if (condition()) return true;
        // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is
        // 32 ms. The condition is checked before the time, so a timeout of 0 still gets one look.
        if (GetTickCount() - start >= DWORD(timeoutMs)) return false;
        Sleep(DWORD(PollIntervalMs));
    }
}

void Expect(const Session& session, const std::function<std::optional<std::string>()>& check) {
    std::optional<std::string> problem;
    if (PollUntil(session.SettleMs, [&] { return !(problem = check()); })) return;
    throw Failure(*problem);
}

void FailOnMessageBox(const Session& session, const std::string& waitingFor) {
    auto box = FindMessageBox(session.ProcessId, "");
    if (!box) return;
    // A box that has just appeared may not show its text yet.
    Sleep(kBoxTextMs);
    // If the box has closed meanwhile, the facts read before the pause are reported.
    if (IsWindow(box->Window)) box = ReadMessageBox(box->Window);
    throw Failure("while waiting for " + waitingFor + ", a " + Describe(*box) + " appeared");
}

}  // namespace driver
