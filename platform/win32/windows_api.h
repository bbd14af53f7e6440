// The one door to <windows.h> for the platform layer. Only files under
// platform/win32 include it.
#pragma once
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <string>

#include "platform/oserror.h"

namespace platform::win32 {

// The system's text for a Win32 error code, without the trailing line end.
std::string ErrorText(DWORD code);

// A failure of `operation` on `path` with the calling thread's last error.
std::unexpected<OsError> LastError(const std::string& operation, const std::string& path);

}  // namespace platform::win32
