// The one door to <windows.h> for the uninstaller program: the platform
// layer's, whose system texts it shows.
#pragma once
#include "platform/win32/windows_api.h"

#include <commctrl.h>  // the progress bar control
