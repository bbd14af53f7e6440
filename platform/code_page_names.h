// Names outside the system's ANSI code page, at the door to the system. The
// core works on 8-bit paths; the system names files in UTF-16. A path the
// system gives (its own file, the command line, the temp and shell folders,
// a listing) reaches the core in a form that names the same file: the long
// form when the code page holds it, else the file system's short (8.3) form
// of its existing part with the rest appended. Where neither works the
// caller is told why, so that it can say so before anything is installed.
#pragma once
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/oserror.h"

namespace platform {

// What the conversion asks of the system, in UTF-8 on the wide side.
class WideNames {
public:
    virtual ~WideNames() = default;
    // WideCharToMultiByte with CP_ACP and no best fit: nothing when a
    // character has no place in the code page.
    virtual std::optional<std::string> ToAnsi(std::string_view utf8) = 0;
    // GetShortPathNameW of an existing path: nothing when it does not exist.
    // On a volume that keeps no short names the long form comes back.
    virtual std::optional<std::string> ShortForm(const std::string& utf8) = 0;
};

// Why a path has no name in the code page.
enum class Unnamed {
    NewName,      // the part that does not exist yet is outside the code page
    NoShortName,  // an existing part is outside it, and its volume keeps no short names
};

struct UnnameablePath {
    std::string Path;  // as given, UTF-8
    Unnamed Why = Unnamed::NewName;
};

// ERROR_NO_UNICODE_TRANSLATION: what the platform layer reports for a path
// of the system it cannot name in the code page.
inline constexpr uint32_t NoUnicodeTranslation = 1113;

// The code page's name of `utf8`: the path itself when the code page holds
// it; else the short form of its deepest existing part (the whole path when
// it exists) followed by the rest as given, when the code page holds that.
std::expected<std::string, UnnameablePath> AnsiPathOf(std::string_view utf8, WideNames& names);

// A program's arguments (UTF-8, as the system split its command line) in the
// code page. Arguments that do not begin with "/" are paths (the package's
// path, an install log's); "/D=" takes the rest of the line, blanks
// included, as one path; the value of any other "/NAME=" is a path; other
// switches are plain text. The program's own name (the first argument) is
// not a path the program uses: it comes back empty when it has no name.
struct UnnameableArgument {
    size_t Index = 0;    // which argument
    std::string Switch;  // "/D=", "/LOG=" ...; empty for a plain path
    UnnameablePath Reason;
};
std::expected<std::vector<std::string>, UnnameableArgument> AnsiArguments(const std::vector<std::string>& utf8,
                                                                          WideNames& names);

// What the user is told (UTF-8): which path cannot be used, why, and what to
// do instead. `opening` leads it (for the package's path the system's
// "Unable to open file " form), followed by the path.
std::string UnnameableMessage(const UnnameablePath& path, std::string_view opening);

}  // namespace platform
