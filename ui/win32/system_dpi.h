// The dpi of the system and of a window, and a frame's size at a dpi. The
// per-monitor functions came with Windows 10 (1607); where user32 lacks them
// the whole screen has one dpi, the screen's LOGPIXELSY.
#pragma once
#include "ui/dpi.h"
#include "ui/win32/windows_ui.h"

namespace ui::win32 {

Dpi SystemDpi();
Dpi WindowDpi(HWND window);
// Outer size minus client size of a window of this style at `dpi`.
Size FrameSizeAt(DWORD style, DWORD exStyle, Dpi dpi);
// The system's small icon size at `dpi`.
int SmallIconSizeAt(Dpi dpi);
int IconSizeAt(Dpi dpi);

}  // namespace ui::win32
