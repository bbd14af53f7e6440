#include "base/plain_names.h"

#include <array>

#include "base/ansi.h"

namespace base {

namespace {

bool IsControlCharacter(char c) { return static_cast<unsigned char>(c) < 0x20; }

// Windows takes a device name also with an extension ("NUL.txt") and with
// blanks before it ("NUL .txt"); COM and LPT also count with the superscript
// digits 1, 2 and 3 of the ANSI code page.
bool IsDeviceName(std::string_view name) {
    std::string_view stem = name.substr(0, name.find('.'));
    while (!stem.empty() && stem.back() == ' ') stem.remove_suffix(1);
    std::string upper = AnsiUpperCase(stem);
    static constexpr std::array<std::string_view, 4> plain = {"CON", "PRN", "AUX", "NUL"};
    for (std::string_view device : plain)
        if (upper == device) return true;
    if (upper.size() != 4 || !(upper.starts_with("COM") || upper.starts_with("LPT"))) return false;
    auto digit = static_cast<unsigned char>(upper[3]);
    return (digit >= '1' && digit <= '9') || digit == 0xB9 || digit == 0xB2 || digit == 0xB3;
}

}  // namespace

const char* NameFault(std::string_view name) {
    if (name.empty()) return "is empty";
    if (name == "." || name == "..") return "is \".\" or \"..\"";
    if (name.find_first_of("\\/:") != std::string_view::npos) return "holds \"\\\", \"/\" or \":\"";
    for (char c : name)
        if (IsControlCharacter(c)) return "holds a control character";
    if (name.back() == '.' || name.back() == ' ') return "ends with a dot or a blank";
    if (IsDeviceName(name)) return "is a device name";
    return nullptr;
}

}  // namespace base
