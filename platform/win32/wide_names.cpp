#include "platform/win32/wide_names.h"

#include "platform/win32/windows_api.h"

#include <shellapi.h>

namespace platform::win32 {

std::string Utf8Of(std::wstring_view wide) {
    if (wide.empty()) return {};
    int length = static_cast<int>(wide.size());
    int bytes = WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, utf8.data(), bytes, nullptr, nullptr);
    return utf8;
}

std::wstring WideOf(std::string_view utf8) {
    if (utf8.empty()) return {};
    int length = static_cast<int>(utf8.size());
    int count = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0);
    std::wstring wide(static_cast<size_t>(count), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, wide.data(), count);
    return wide;
}

namespace {

// The code page's bytes for `wide`; with WC_NO_BEST_FIT_CHARS a character
// outside the code page becomes "?".
std::string AnsiBytes(std::wstring_view wide, DWORD flags, BOOL* usedDefault) {
    if (wide.empty()) return {};
    int length = static_cast<int>(wide.size());
    int bytes = WideCharToMultiByte(CP_ACP, flags, wide.data(), length, nullptr, 0, nullptr, usedDefault);
    std::string ansi(static_cast<size_t>(bytes), '\0');
    WideCharToMultiByte(CP_ACP, flags, wide.data(), length, ansi.data(), bytes, nullptr, usedDefault);
    return ansi;
}

}  // namespace

std::wstring WideOfAnsi(std::string_view ansi) {
    if (ansi.empty()) return {};
    int length = static_cast<int>(ansi.size());
    int count = MultiByteToWideChar(CP_ACP, 0, ansi.data(), length, nullptr, 0);
    std::wstring wide(static_cast<size_t>(count), L'\0');
    MultiByteToWideChar(CP_ACP, 0, ansi.data(), length, wide.data(), count);
    return wide;
}

std::optional<std::string> Win32WideNames::ToAnsi(std::string_view utf8) {
    std::wstring wide = WideOf(utf8);
    BOOL usedDefault = FALSE;
    std::string ansi = AnsiBytes(wide, WC_NO_BEST_FIT_CHARS, &usedDefault);
    // The way back tells a best fit the flag did not prevent.
    if (usedDefault || WideOfAnsi(ansi) != wide) return std::nullopt;
    return ansi;
}

std::optional<std::string> Win32WideNames::ShortForm(const std::string& utf8) {
    std::wstring path = WideOf(utf8);
    DWORD needed = GetShortPathNameW(path.c_str(), nullptr, 0);
    if (needed == 0) return std::nullopt;
    std::wstring shortPath(needed, L'\0');
    DWORD length = GetShortPathNameW(path.c_str(), shortPath.data(), needed);
    if (length == 0 || length >= needed) return std::nullopt;
    shortPath.resize(length);
    return Utf8Of(shortPath);
}

Result<std::string> AnsiPathOfWide(std::wstring_view path, const std::string& operation) {
    Win32WideNames names;
    auto named = AnsiPathOf(Utf8Of(path), names);
    if (named) return *named;
    return Fail(NoUnicodeTranslation, operation, "", ErrorText(NoUnicodeTranslation));
}

bool IsFullPathText(std::wstring_view path) {
    bool drive = path.size() >= 3 && path[1] == L':' && (path[2] == L'\\' || path[2] == L'/');
    return drive || (path.size() > 2 && path[0] == L'\\' && path[1] == L'\\');
}

TypedText CodePageText(std::wstring_view typed) {
    Win32WideNames names;
    std::string utf8 = Utf8Of(typed);
    if (auto ansi = names.ToAnsi(utf8)) return {*ansi, false};
    if (IsFullPathText(typed))
        if (auto path = AnsiPathOf(utf8, names)) return {*path, false};
    BOOL usedDefault = FALSE;
    return {AnsiBytes(typed, WC_NO_BEST_FIT_CHARS, &usedDefault), true};
}

std::vector<std::string> CommandLineArguments() {
    int count = 0;
    wchar_t** split = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    if (!split) return arguments;
    for (int i = 0; i < count; ++i) arguments.push_back(Utf8Of(split[i]));
    LocalFree(split);
    return arguments;
}

}  // namespace platform::win32
