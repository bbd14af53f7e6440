#include "platform/win32/win32_system.h"

#include "platform/win32/wide_names.h"
#include "platform/win32/windows_api.h"

namespace platform::win32 {

namespace {

// The folder calls return 0 on failure, or the size they need (with the
// terminating zero) when the buffer is too small. The folder comes in UTF-16
// and reaches the core in the code page (platform/code_page_names.h).
template <class Call>
Result<std::string> FolderOf(Call call, const char* what) {
    std::wstring buffer(MAX_PATH + 1, L'\0');
    for (;;) {
        UINT length = call(buffer.data(), static_cast<UINT>(buffer.size()));
        if (length == 0) return LastError(std::string("get the ") + what, "");
        if (length < buffer.size()) {
            buffer.resize(length);
            return AnsiPathOfWide(buffer, std::string("name the ") + what + " in the system's code page");
        }
        buffer.assign(length + 1, L'\0');
    }
}

}  // namespace

Result<std::string> Win32System::WindowsFolder() {
    return FolderOf([](wchar_t* b, UINT n) { return GetWindowsDirectoryW(b, n); }, "Windows folder");
}

Result<std::string> Win32System::SystemFolder() {
    return FolderOf([](wchar_t* b, UINT n) { return GetSystemDirectoryW(b, n); }, "system folder");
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
    return FolderOf([](wchar_t* b, UINT n) { return static_cast<UINT>(GetTempPathW(n, b)); }, "temp folder");
}

Result<std::string> Win32System::ProgramPath() {
    std::wstring buffer(MAX_PATH + 1, L'\0');
    for (;;) {
        DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) return LastError("get the program's path", "");
        if (length < buffer.size()) {
            buffer.resize(length);
            return AnsiPathOfWide(buffer, "name the program's path in the system's code page");
        }
        buffer.assign(buffer.size() * 2, L'\0');
    }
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

std::optional<std::string> Win32System::EnvironmentVariable(const std::string& name) {
    std::string value(256, '\0');
    for (;;) {
        SetLastError(ERROR_SUCCESS);
        DWORD length = GetEnvironmentVariableA(name.c_str(), value.data(), static_cast<DWORD>(value.size()));
        if (length == 0) {
            if (GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
            return std::string();
        }
        if (length < value.size()) return value.substr(0, length);
        value.resize(length);
    }
}

namespace {

class MutexLock : public HeldLock {
public:
    explicit MutexLock(HANDLE mutex) : mutex_(mutex) {}
    ~MutexLock() override {
        ReleaseMutex(mutex_);
        CloseHandle(mutex_);
    }

private:
    HANDLE mutex_;
};

}  // namespace

// Every setup of this system, in any session and of any product, takes the
// same name: two installations at once would write the same shared files,
// counters and restart-time operations.
std::unique_ptr<HeldLock> Win32System::HoldInstallationLock() {
    HANDLE mutex = CreateMutexA(nullptr, TRUE, "Global\\CobblestowSetupInstallation");
    if (!mutex) return nullptr;
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        // Owned by another process; a mutex its owner left behind when it
        // ended is abandoned, and waiting for it gives it to us at once.
        DWORD waited = WaitForSingleObject(mutex, 0);
        if (waited != WAIT_OBJECT_0 && waited != WAIT_ABANDONED) {
            CloseHandle(mutex);
            return nullptr;
        }
    }
    return std::make_unique<MutexLock>(mutex);
}

}  // namespace platform::win32
