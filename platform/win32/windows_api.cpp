#include "platform/win32/windows_api.h"

namespace platform::win32 {

std::string SystemMessage(DWORD code, LANGID language) {
    char* buffer = nullptr;
    DWORD length =
        FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, code, language, reinterpret_cast<char*>(&buffer), 0, nullptr);
    std::string text = length ? std::string(buffer, length) : "";
    if (buffer) LocalFree(buffer);
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}

std::string ErrorText(DWORD code) {
    std::string text = SystemMessage(code);
    return text.empty() ? "System error " + std::to_string(code) + "." : text;
}

std::unexpected<OsError> LastError(const std::string& operation, const std::string& path) {
    // Read first, because the message lookup may change the thread's last error.
    DWORD code = GetLastError();
    return Fail(code, operation, path, ErrorText(code));
}

}  // namespace platform::win32
