// The desktop's top-level windows, and the message boxes among them.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "tests/driver/win.h"

namespace driver {

inline constexpr const char* kDialogClass = "#32770";

struct TopWindow {
    HWND Window = nullptr;
    DWORD ProcessId = 0;
    std::string ClassName;
    std::string Title;
    bool Visible = false;
};

// Every top-level window; of one process only when `processId` is not 0.
std::vector<TopWindow> TopWindows(DWORD processId);

// A message box (MessageBoxA makes a dialog of class #32770): its title, its
// text (the static controls' texts, joined by line feeds) and its buttons.
struct MessageBoxFacts {
    HWND Window = nullptr;
    std::string Title;
    std::string Text;
    std::vector<std::pair<std::string, HWND>> Buttons;  // caption, button
    bool HasIcon = false;
};

MessageBoxFacts ReadMessageBox(HWND box);
// The first visible message box (of `processId`, when not 0) whose text
// contains `fragment`.
std::optional<MessageBoxFacts> FindMessageBox(DWORD processId, const std::string& fragment);
std::string Describe(const MessageBoxFacts& box);

}  // namespace driver
