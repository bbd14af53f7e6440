// Sections and strings of INI files such as WININIT.INI.
#include <vector>

#include "platform/win32/win32_files.h"
#include "platform/win32/windows_api.h"

namespace platform::win32 {

Result<std::string> Win32FileSystem::ReadIniSection(const std::string& file, const std::string& section,
                                                    uint32_t capacity) {
    if (capacity < 2)
        return Fail(ERROR_INVALID_PARAMETER, "read section [" + section + "] of", file,
                    ErrorText(ERROR_INVALID_PARAMETER));
    std::vector<char> buffer(capacity, '\0');
    DWORD count = GetPrivateProfileSectionA(section.c_str(), buffer.data(), capacity, file.c_str());
    return std::string(buffer.data(), count);
}

Result<void> Win32FileSystem::WriteIniSection(const std::string& file, const std::string& section,
                                              std::string_view lines) {
    // The system reads the lines up to an empty one: end them with two zeros.
    std::string block(lines);
    block.append(2, '\0');
    if (!WritePrivateProfileSectionA(section.c_str(), block.c_str(), file.c_str()))
        return LastError("write section [" + section + "] of", file);
    return {};
}

Result<void> Win32FileSystem::WriteIniString(const std::string& file, const std::string& section,
                                             const std::string& key, const std::string& value) {
    // Neither pointer is ever null, so an empty value is stored as empty and does not delete the
    // key.
    if (!WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), file.c_str()))
        return LastError("write " + key + " in section [" + section + "] of", file);
    return {};
}

}  // namespace platform::win32
