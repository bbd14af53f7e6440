// Reading a window back as a user or a screen reader would: class, text,
// place and state, straight from the system.
#pragma once
#include <vector>

#include "ui/backend.h"
#include "ui/win32/windows_ui.h"

namespace ui::win32 {

WindowFacts FactsOf(HWND window);
// The window's children, top of the z-order first.
std::vector<WindowFacts> ChildFactsOf(HWND window);

}  // namespace ui::win32
