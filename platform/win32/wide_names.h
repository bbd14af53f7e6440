// The Win32 side of names outside the code page (platform/code_page_names.h):
// the conversions, and the system's paths and command line read through the
// wide calls and handed on in the code page.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/code_page_names.h"
#include "platform/oserror.h"

namespace platform::win32 {

class Win32WideNames : public WideNames {
public:
    std::optional<std::string> ToAnsi(std::string_view utf8) override;
    std::optional<std::string> ShortForm(const std::string& utf8) override;
};

std::string Utf8Of(std::wstring_view wide);
std::wstring WideOf(std::string_view utf8);
// Text of the code page in UTF-16 (MultiByteToWideChar with CP_ACP).
std::wstring WideOfAnsi(std::string_view ansi);

// The code page's name of a path the system gave in UTF-16, or
// NoUnicodeTranslation naming `operation` (a best-fit spelling of the path
// would name another file, so the failure names none).
Result<std::string> AnsiPathOfWide(std::wstring_view path, const std::string& operation);

// A drive letter, a colon and a backslash, or a server's share.
bool IsFullPathText(std::wstring_view path);

// Text a user typed, in the code page: as typed where the code page holds
// it; a full path by its code page name (code_page_names.h) where one
// exists; else with "?" for the characters outside, and marked as such.
struct TypedText {
    std::string Text;
    bool OutsideCodePage = false;
};
TypedText CodePageText(std::wstring_view typed);

// GetCommandLineW split by CommandLineToArgvW, in UTF-8.
std::vector<std::string> CommandLineArguments();

}  // namespace platform::win32
