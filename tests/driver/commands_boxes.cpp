// wait-box, box-text, expect-box, expect-box-title, expect-box-buttons,
// answer-box, expect-no-box: the program's message boxes.
#include <cstdio>

#include "tests/driver/commands.h"
#include "tests/driver/failure.h"
#include "tests/driver/text.h"
#include "tests/driver/top_windows.h"

namespace driver {

namespace {

// Reads the window afresh on each call, so a check sees the text the box has now, not the one
// wait-box found.
MessageBoxFacts CurrentBox(const Session& session) { return ReadMessageBox(session.RequireBox()); }

// A box that stays up with the same text this long is not still being filled.
constexpr DWORD kSettledBoxMs = 1000;

// The program has one user-interface thread: while a box that is not the one
// awaited is up, the awaited one cannot come, so that box is a failure as soon
// as its text has settled.
void WaitBox(Session& session, const Arguments& arguments) {
    const std::string fragment = DecodeMarks(arguments.empty() ? "" : arguments[0]);
    // The timeout can only follow a fragment: a lone "500" is taken as text to look for.
    int timeout = TimeoutArgument(session, arguments, 1);
    MessageBoxFacts other;
    DWORD otherSince = 0;
    bool found = PollUntil(timeout, [&] {
        if (auto box = FindMessageBox(session.ProcessId, fragment)) {
            // Remembered for the later box commands, which work on this window without searching
            // again.
            session.Box = box->Window;
            std::printf("%s\n", Describe(*box).c_str());
            return true;
        }
        // Reached only when the awaited box is not up. A new window or a changed text restarts the
        // settling time: a box seen at 0 ms whose text changes at 600 ms fails the wait at 1600 ms
        // at the earliest.
        auto seen = FindMessageBox(session.ProcessId, "");
        if (!seen || seen->Window != other.Window || seen->Text != other.Text) {
            other = seen.value_or(MessageBoxFacts{});
            // The unsigned difference of two tick counts stays right when the counter wraps to
            // zero.
            otherSince = GetTickCount();
        } else if (GetTickCount() - otherSince >= kSettledBoxMs) {
            // Throwing from inside the poll ends the wait at once instead of using up the timeout.
            throw Failure("waiting for a message box with " + Quoted(fragment) + ", a different " + Describe(other) +
                          " appeared");
        }
        // A zero wait only asks whether the process has ended. It comes after the search for the
        // box, and is skipped when the session has no process id.
        if (session.ProcessId && WaitForSingleObject(session.Process, 0) == WAIT_OBJECT_0)
            throw Failure("the program ended without a message box with " + Quoted(fragment));
        return false;
    });
    if (!found)
        throw Failure("no message box with " + Quoted(fragment) + " appeared within " + std::to_string(timeout) +
                      " ms");
}

// Prints the captions as they are, accelerator marks included, while expect-box-buttons and
// answer-box compare without them.
void BoxText(Session& session, const Arguments&) {
    auto box = CurrentBox(session);
    std::printf("title: %s\ntext: %s\nicon: %s\nbuttons:", Quoted(box.Title).c_str(), Quoted(box.Text).c_str(),
                box.HasIcon ? "yes" : "no");
    for (const auto& [caption, button] : box.Buttons) std::printf(" %s", Quoted(caption).c_str());
    std::printf("\n");
}

// Looks once, without polling, so a script waits for the box first.
void ExpectBox(Session& session, const Arguments& arguments) {
    TextExpectation expected(arguments[0]);
    auto box = CurrentBox(session);
    if (!expected.Matches(box.Text))
        throw Failure("message box text: expected " + expected.Describe() + ", seen " + Quoted(box.Text));
}

void ExpectBoxTitle(Session& session, const Arguments& arguments) {
    TextExpectation expected(arguments[0]);
    auto box = CurrentBox(session);
    if (!expected.Matches(box.Title))
        throw Failure("message box title: expected " + expected.Describe() + ", seen " + Quoted(box.Title));
}

// The buttons in their order, by caption as it reads ("Yes" for "&Yes").
void ExpectBoxButtons(Session& session, const Arguments& arguments) {
    auto box = CurrentBox(session);
    std::vector<std::string> captions;
    for (const auto& [caption, button] : box.Buttons) captions.push_back(WithoutAccelerators(caption));
    // Both lists are joined and compared whole, so number and order count but case does not: "yes
    // no" matches &Yes, &No, while "no yes" or "yes" alone fails.
    std::string seen = Joined(captions), expected = Joined(arguments);
    if (!EqualsIgnoringCase(seen, expected))
        throw Failure("message box buttons: expected " + Quoted(expected) + ", seen " + Quoted(seen));
}

void ExpectBoxIcon(Session& session, const Arguments& arguments) {
    // Checked before the box is read, so a misspelt word is reported as a mistake in the script,
    // not as a failed expectation.
    if (arguments[0] != "icon" && arguments[0] != "no-icon") throw UsageError("expect-box-icon takes icon or no-icon");
    auto box = CurrentBox(session);
    if (box.HasIcon != (arguments[0] == "icon"))
        throw Failure("message box: expected " + arguments[0] + ", seen a " + Describe(box));
}

void AnswerBox(Session& session, const Arguments& arguments) {
    auto box = CurrentBox(session);
    HWND chosen = nullptr;
    // The loop does not stop at a match: of two buttons with the same caption the last is taken.
    for (const auto& [caption, button] : box.Buttons)
        if (EqualsIgnoringCase(WithoutAccelerators(caption), arguments[0])) chosen = button;
    if (!chosen) throw Failure("no button " + Quoted(arguments[0]) + " in the " + Describe(box));
    // Posted, not sent, so the driver does not block while the program handles the click.
    PostMessageA(chosen, BM_CLICK, 0, 0);
    // A box that is hidden counts as gone just like one that is destroyed. The click alone proves
    // nothing, so the command succeeds only once the box has left the screen.
    if (!PollUntil(session.WaitMs, [&] { return !IsWindow(box.Window) || !IsWindowVisible(box.Window); }))
        throw Failure("the message box stayed after " + arguments[0] + ": " + Describe(box));
    // Forgotten only after it has gone, so that later commands do not read a dead window; the next
    // box needs its own wait-box.
    session.Box = nullptr;
    std::printf("answered %s\n", arguments[0].c_str());
}

// Searches the program's windows anew rather than using the remembered box, and looks only once: a
// box that comes a moment later is not noticed.
void ExpectNoBox(Session& session, const Arguments&) {
    if (auto box = FindMessageBox(session.ProcessId, ""))
        throw Failure("expected no message box, seen a " + Describe(*box));
}

// RunCommand enforces these bounds, which is why the handlers with a minimum of 1 read
// arguments[0] directly, while WaitBox tests for an empty list itself.
constexpr CommandSpec kCommands[] = {
    {"wait-box", "[TEXT-FRAGMENT] [TIMEOUT_MS]", 0, 2, WaitBox},
    {"box-text", "", 0, 0, BoxText},
    {"expect-box", "TEXT|~FRAGMENT", 1, 1, ExpectBox},
    {"expect-box-title", "TEXT|~FRAGMENT", 1, 1, ExpectBoxTitle},
    {"expect-box-buttons", "BUTTON...", 1, -1, ExpectBoxButtons},
    {"expect-box-icon", "icon|no-icon", 1, 1, ExpectBoxIcon},
    {"answer-box", "Yes|No|OK|Cancel|...", 1, 1, AnswerBox},
    {"expect-no-box", "", 0, 0, ExpectNoBox},
};

}  // namespace

// The span views a table that lives as long as the program, so pointers to its entries stay valid.
std::span<const CommandSpec> BoxCommands() { return kCommands; }

}  // namespace driver
