// Manifests are UTF-8; packages hold 8-bit text in the Windows-1252 code page.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace vpack {

// The Windows-1252 form of a UTF-8 string; nothing when a character has no
// place in that code page or the UTF-8 is malformed.
std::optional<std::string> Utf8ToAnsi(std::string_view utf8);

// The UTF-8 form of Windows-1252 text, for showing it on a terminal. The five
// bytes the code page leaves undefined are shown as U+FFFD.
std::string AnsiToUtf8(std::string_view ansi);

}  // namespace vpack
