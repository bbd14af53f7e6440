// The one door to <windows.h> for the widget layer. Only files under ui/win32
// include it. The build defines WIN32_LEAN_AND_MEAN and NOMINMAX for every
// Windows target.
#pragma once
#include <windows.h>
#include <commctrl.h>
#include <richedit.h>
#include <shellapi.h>

// <windows.h> maps MessageBox to MessageBoxA, which would rename
// Application::MessageBox in every file that sees both.
#undef MessageBox

#include <string>

#include "platform/win32/windows_api.h"

namespace ui::win32 {

// The signed coordinates of a mouse message.
inline int XOf(LPARAM lParam) { return short(LOWORD(lParam)); }
inline int YOf(LPARAM lParam) { return short(HIWORD(lParam)); }

// The system's text for an error code, without the trailing line end.
using platform::win32::ErrorText;
// "<what>: <the last error's text>" as an exception's message.
[[noreturn]] void ThrowLastError(const std::string& what);

}  // namespace ui::win32
