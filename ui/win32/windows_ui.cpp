/*
 * Turns the calling thread's last Windows error into an exception.
 */
#include "ui/win32/windows_ui.h"

#include "base/errors.h"

namespace ui::win32 {

void ThrowLastError(const std::string& what) { throw base::Exception(what + ": " + ErrorText(GetLastError())); }

}  // namespace ui::win32
