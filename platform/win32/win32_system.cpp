/*
 * Answers questions about the system: its folders, its family, the program's own path, error texts
 * and code page conversion. The three folder methods share FolderOf, which turns the length
 * returned by Windows into a string or an error. Nothing is cached between calls.
 */
#include "platform/win32/win32_system.h"

#include "platform/win32/windows_api.h"

namespace platform::win32 {

namespace {

// The folder calls all take a buffer of 261 characters and return 0 on failure
// or the size they need when it is too small.
template <class Call>
Result<std::string> FolderOf(Call call, const char* what) {
    char buffer[MAX_PATH + 1] = {};
    UINT length = call(buffer, sizeof buffer);
    if (length == 0) return LastError(std::string("get the ") + what, "");
    // When the buffer is too small the returned size includes the final zero, so 261 or more means
    // nothing usable was copied; 260 characters is the longest result accepted.
    if (length >= sizeof buffer)
        return Fail(ERROR_FILENAME_EXCED_RANGE, std::string("get the ") + what, "",
                    win32::ErrorText(ERROR_FILENAME_EXCED_RANGE));
    return std::string(buffer, length);
}

}  // namespace

Result<std::string> Win32System::WindowsFolder() {
    return FolderOf([](char* b, UINT n) { return GetWindowsDirectoryA(b, n); }, "Windows folder");
}

Result<std::string> Win32System::SystemFolder() {
    return FolderOf([](char* b, UINT n) { return GetSystemDirectoryA(b, n); }, "system folder");
}

WindowsFamily Win32System::Family() {
    OSVERSIONINFOA info{};
    // Windows uses this size to recognise the structure, and the call fails if it is not set.
    info.dwOSVersionInfoSize = sizeof info;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    bool known = GetVersionExA(&info);
#pragma GCC diagnostic pop
    // A failed query is answered as WindowsFamily::Windows, the same as any platform other than
    // NT.
    return known && info.dwPlatformId == VER_PLATFORM_WIN32_NT ? WindowsFamily::Nt : WindowsFamily::Windows;
}

Result<std::string> Win32System::TempFolder() {
    // GetTempPathA takes the size before the buffer, so the lambda swaps the arguments.
    return FolderOf([](char* b, UINT n) { return static_cast<UINT>(GetTempPathA(n, b)); }, "temp folder");
}

Result<std::string> Win32System::ProgramPath() {
    char buffer[MAX_PATH + 1] = {};
    DWORD length = GetModuleFileNameA(nullptr, buffer, sizeof buffer);
    // A path that does not fit fills the whole buffer, so a length of 261 is refused as cut short.
    if (length == 0 || length >= sizeof buffer) return LastError("get the program's path", "");
    return std::string(buffer, length);
}

// The namespace is needed: a plain ErrorText would name this method and call itself.
std::string Win32System::ErrorText(uint32_t code) { return win32::ErrorText(code); }

std::string Win32System::AnsiToUtf8(std::string_view ansi) {
    if (ansi.empty()) return {};
    int length = static_cast<int>(ansi.size());
    // There is no direct conversion, so the text goes through UTF-16, each half measuring first
    // and then filling. In code page 1252 the single byte E9 becomes one UTF-16 unit and then two
    // UTF-8 bytes.
    int wide = MultiByteToWideChar(CP_ACP, 0, ansi.data(), length, nullptr, 0);
    std::wstring utf16(static_cast<size_t>(wide), L'\0');
    MultiByteToWideChar(CP_ACP, 0, ansi.data(), length, utf16.data(), wide);
    int bytes = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), wide, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), wide, utf8.data(), bytes, nullptr, nullptr);
    return utf8;
}

}  // namespace platform::win32
