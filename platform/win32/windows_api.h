// The one door to <windows.h> for the platform layer. Only files under
// platform/win32 and the Windows programs include it. The build defines
// WIN32_LEAN_AND_MEAN and NOMINMAX for every Windows target.
#pragma once
#include <windows.h>

#include <string>

#include "platform/oserror.h"

namespace platform::win32 {

// The language of the texts the platform layer reports: the sandbox fails
// with the same English texts, so messages compare in native tests.
inline constexpr LANGID EnglishTexts = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);

// The system's own text for a message code (a Win32 error code or an
// HRESULT) in `language` (0: the user's), without the trailing line end;
// empty when the system has none.
std::string SystemMessage(DWORD code, LANGID language = EnglishTexts);

// The system's English text for a Win32 error code, or "System error <code>."
// when it has none.
std::string ErrorText(DWORD code);

// A failure of `operation` on `path` with the calling thread's last error.
std::unexpected<OsError> LastError(const std::string& operation, const std::string& path);

}  // namespace platform::win32
