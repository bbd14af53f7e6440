// Windows-1252, the code page of package texts, and UTF-8: manifests and
// dumps are UTF-8, and so is the setup's diagnostic log on a machine of that
// code page.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace base {

// The Windows-1252 form of a UTF-8 string; nothing when a character has no
// place in that code page or the UTF-8 is malformed.
std::optional<std::string> Utf8ToAnsi(std::string_view utf8);

// The length of the UTF-8 sequence that begins with `lead` (1 for a byte
// that begins none), for walking UTF-8 text a character at a time.
inline size_t Utf8SequenceLength(unsigned char lead) {
    return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
}

// The UTF-8 form of Windows-1252 text, for showing it on a terminal. The five
// bytes the code page leaves undefined are shown as U+FFFD.
std::string AnsiToUtf8(std::string_view ansi);

}  // namespace base
