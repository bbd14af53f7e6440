// The one door to <windows.h> for the uninstaller program: the platform
// layer's, whose system texts it shows, and the common controls after it
// (<commctrl.h> needs the types of <windows.h> first).
#pragma once
// clang-format off
#include "platform/win32/windows_api.h"
#include <commctrl.h>  // the progress bar control
// clang-format on
