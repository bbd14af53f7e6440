#include "platform/win32/win32_shell_open.h"

#include "platform/win32/windows_api.h"
// After <windows.h>, which it needs.
#include <shellapi.h>

namespace platform::win32 {

namespace {

const char* OrNull(const std::string& text) { return text.empty() ? nullptr : text.c_str(); }

}  // namespace

bool Win32ShellOpen::Open(const OpenRequest& request) {
    HINSTANCE result = ShellExecuteA(reinterpret_cast<HWND>(request.Owner), OrNull(request.Verb),
                                     request.Target.c_str(), OrNull(request.Parameters), OrNull(request.Folder),
                                     request.Maximized ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
    // ShellExecuteA's result is a number dressed as a handle.
    return reinterpret_cast<INT_PTR>(result) > 32;
}

}  // namespace platform::win32
