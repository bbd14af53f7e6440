/*
 * Takes a fresh snapshot of the top-level windows on each call and reads message boxes out of
 * their child controls. FindMessageBox narrows the list from TopWindows to visible dialogs, has
 * ReadMessageBox collect the facts of each, and returns the first whose text fits. Describe puts
 * the same facts into one line for messages.
 */
#include "tests/driver/top_windows.h"

#include "tests/driver/control_facts.h"
#include "tests/driver/text.h"

namespace driver {

namespace {

struct Enumeration {
    DWORD ProcessId;
    std::vector<TopWindow> Found;
};

// Called by the system: nothing may be thrown from here.
BOOL CALLBACK CollectTopWindow(HWND window, LPARAM context) noexcept {
    auto& enumeration = *reinterpret_cast<Enumeration*>(context);
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    if (enumeration.ProcessId && processId != enumeration.ProcessId) return TRUE;
    try {
        enumeration.Found.push_back(
            {window, processId, ClassNameOf(window), WindowTextOf(window), IsWindowVisible(window) != FALSE});
    } catch (...) {
        // Returning FALSE ends the enumeration; the windows collected up to then stay in Found.
        return FALSE;
    }
    return TRUE;
}

// The type is a number in the low bits, not a set of flags, so it is masked and compared whole:
// SS_ICON (3) shares bits with SS_CENTER (1) and SS_RIGHT (2).
bool IsIcon(HWND control) { return (GetWindowLongA(control, GWL_STYLE) & SS_TYPEMASK) == SS_ICON; }

// A box without an icon may keep an empty icon control: only one that holds
// an icon counts.
bool ShowsIcon(HWND control) {
    DWORD_PTR icon = 0;
    // The time limit keeps a busy program from blocking the driver; without an answer in 500 ms
    // the control counts as showing no icon.
    return IsWindowVisible(control) && SendMessageTimeoutA(control, STM_GETICON, 0, 0, SMTO_ABORTIFHUNG, 500, &icon) &&
           icon != 0;
}

}  // namespace

std::vector<TopWindow> TopWindows(DWORD processId) {
    Enumeration enumeration{processId, {}};
    EnumWindows(CollectTopWindow, reinterpret_cast<LPARAM>(&enumeration));
    return enumeration.Found;
}

MessageBoxFacts ReadMessageBox(HWND box) {
    MessageBoxFacts facts;
    facts.Window = box;
    facts.Title = WindowTextOf(box);
    for (const auto& child : ChildrenOf(box)) {
        if (EqualsIgnoringCase(child.ClassName, "Button") && child.Visible) {
            facts.Buttons.emplace_back(child.Text, child.Window);
        } else if (EqualsIgnoringCase(child.ClassName, "Static") && IsIcon(child.Window)) {
            // Icon controls are taken before the text branch, so a caption of theirs never gets
            // into the box's text.
            facts.HasIcon = facts.HasIcon || ShowsIcon(child.Window);
        } else if (EqualsIgnoringCase(child.ClassName, "Static") && !child.Text.empty()) {
            if (!facts.Text.empty()) facts.Text += '\n';
            facts.Text += child.Text;
        }
    }
    return facts;
}

// An empty fragment is contained in any text, so it finds the first visible dialog.
std::optional<MessageBoxFacts> FindMessageBox(DWORD processId, const std::string& fragment) {
    for (const auto& top : TopWindows(processId)) {
        if (!top.Visible || top.ClassName != kDialogClass) continue;
        auto box = ReadMessageBox(top.Window);
        if (box.Text.find(fragment) != std::string::npos) return box;
    }
    return std::nullopt;
}

std::string Describe(const MessageBoxFacts& box) {
    std::string text =
        "message box " + Quoted(box.Title) + (box.HasIcon ? " with an icon: " : ": ") + Quoted(box.Text) + ", buttons";
    for (const auto& [caption, button] : box.Buttons) {
        text += ' ';
        text += Quoted(caption);
    }
    return text;
}

}  // namespace driver
