/*
 * Derives short names from the folder's present contents and stores none of them. A long name is
 * reduced to a basis and an extension, and its number is its place among the entries that reduce
 * to the same pair. IsOutsideCodePage decides whether a name is read as UTF-8 or as single code
 * page bytes, and the other functions build on that.
 */
#include "platform/sandbox/short_names.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include "base/ansi.h"
#include "base/windows_1252.h"

namespace platform::sandbox {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view NotInShortNames = " .+,;=[]\"*/:<>?\\|";

// Tells UTF-8 names from code page names by their bytes: a name ending in a lone 0xE9 ("é" in
// Windows-1252) announces a sequence that runs past the end, and fails.
bool IsWellFormedUtf8(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        auto lead = static_cast<unsigned char>(s[i]);
        size_t length = base::Utf8SequenceLength(lead);
        if ((lead >= 0x80 && lead < 0xC0) || i + length > s.size()) return false;
        for (size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += length;
    }
    return true;
}

// Up to `count` characters of `part` as a short name holds them: upper case,
// blanks and dots left out, a character outside the code page or not allowed
// there as "_". `utf8`: the part is spelt in UTF-8, else in the code page.
std::string ShortPart(std::string_view part, size_t count, bool utf8) {
    std::string out;
    for (size_t i = 0; i < part.size() && out.size() < count;) {
        size_t length = utf8 ? base::Utf8SequenceLength(static_cast<unsigned char>(part[i])) : 1;
        std::string_view one = part.substr(i, length);
        i += length;
        if (one == " " || one == ".") continue;
        std::optional<std::string> ansi = utf8 ? base::Utf8ToAnsi(one) : std::optional<std::string>(one);
        if (!ansi || NotInShortNames.find((*ansi)[0]) != std::string_view::npos) out += '_';
        else out += base::AnsiUpperChar((*ansi)[0]);
    }
    return out;
}

// Views into the name that was split, which must outlive them.
struct Split83 {
    std::string_view Stem, Extension;
};

Split83 SplitExtension(std::string_view name) {
    size_t dot = name.rfind('.');
    // A dot in first place starts no extension: ".profile" is all stem, while "archive.tar.gz"
    // splits into "archive.tar" and "gz".
    if (dot == std::string_view::npos || dot == 0) return {name, {}};
    return {name.substr(0, dot), name.substr(dot + 1)};
}

std::string Basis(std::string_view name) {
    Split83 parts = SplitExtension(name);
    std::string basis = ShortPart(parts.Stem, 6, IsOutsideCodePage(name));
    // A stem of nothing but blanks and dots would leave no characters before the "~".
    if (basis.empty()) basis = "_";
    return basis;
}

std::string ExtensionOf(std::string_view name) {
    std::string extension = ShortPart(SplitExtension(name).Extension, 3, IsOutsideCodePage(name));
    return extension.empty() ? "" : "." + extension;
}

}  // namespace

bool IsOutsideCodePage(std::string_view name) {
    bool wide = std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    // A UTF-8 name whose characters the code page does hold is not outside it.
    return wide && IsWellFormedUtf8(name) && !base::Utf8ToAnsi(name);
}

bool IsShortName(std::string_view name) {
    if (name.empty() || name == "." || name == ".." || IsOutsideCodePage(name)) return false;
    Split83 parts = SplitExtension(name);
    if (parts.Stem.empty() || parts.Stem.size() > 8 || parts.Extension.size() > 3) return false;
    // SplitExtension gives "name." the same parts as "name", so the trailing dot has to be caught
    // here.
    if (parts.Extension.empty() && name.back() == '.') return false;
    for (std::string_view part : {parts.Stem, parts.Extension})
        for (char c : part)
            if (NotInShortNames.find(c) != std::string_view::npos) return false;
    return true;
}

// With "Program Data" and "Program Files" in the folder, both have the basis "PROGRA"; sorted, the
// second is number 2, hence "PROGRA~2". Adding or removing such an entry can renumber the others.
// A name that is not in the folder gets the number after the last.
std::string ShortNameOf(const fs::path& folder, const std::string& name) {
    if (IsShortName(name)) return name;
    std::string basis = Basis(name);
    std::string extension = ExtensionOf(name);
    std::vector<std::string> alike;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        std::string other = entry.path().filename().string();
        if (!IsShortName(other) && Basis(other) == basis && ExtensionOf(other) == extension) alike.push_back(other);
    }
    // Directory iteration has no fixed order; without sorting, the numbers could differ between
    // calls.
    std::sort(alike.begin(), alike.end());
    size_t number = std::find(alike.begin(), alike.end(), name) - alike.begin() + 1;
    return basis + "~" + std::to_string(number) + extension;
}

// The number is not compared: "PROGRA~9" also fits "Program Files", so a match still has to be
// confirmed with ShortNameOf.
bool MayBeShortNameOf(std::string_view shortName, const std::string& name) {
    if (IsShortName(name)) return false;
    size_t tilde = shortName.find('~');
    if (tilde == std::string_view::npos) return false;
    size_t dot = shortName.find('.', tilde);
    // Keeps the dot, as ExtensionOf does, so that the two compare equal.
    std::string_view extension = dot == std::string_view::npos ? std::string_view() : shortName.substr(dot);
    return base::AnsiSameText(shortName.substr(0, tilde), Basis(name)) &&
           base::AnsiSameText(extension, ExtensionOf(name));
}

std::optional<std::string> ListedName(const fs::path& folder, const std::string& name, bool shortNames) {
    if (!IsOutsideCodePage(name)) return name;
    if (!shortNames) return std::nullopt;
    return ShortNameOf(folder, name);
}

}  // namespace platform::sandbox
