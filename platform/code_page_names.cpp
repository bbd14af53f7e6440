/*
 * Finds names in the code page for paths and command-line arguments given in UTF-8. AnsiPathOf
 * tries the whole path first, then moves names one by one from the end of the path to a tail until
 * the system knows a short form for what is left. AnsiArguments sorts arguments into paths,
 * switches with a path value and plain switches, and sends each path through AnsiPathOf. A path
 * that cannot be named comes back with its reason, which UnnameableMessage turns into advice.
 */
#include "platform/code_page_names.h"

#include "base/ansi.h"
#include "base/windows_1252.h"

namespace platform {

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

std::unexpected<UnnameablePath> Unnameable(std::string_view path, Unnamed why) {
    return std::unexpected(UnnameablePath{std::string(path), why});
}

// Splits the last name off `head` (trailing separators go with it) and puts
// it in front of `tail`. A drive's root keeps its backslash; false when
// nothing is left to split off.
bool MoveLastNameToTail(std::string& head, std::string& tail) {
    size_t end = head.size();
    while (end > 0 && IsSeparator(head[end - 1])) --end;
    if (end == 0) return false;
    size_t cut = head.find_last_of("\\/", end - 1);
    // Stops at a path without a separator and at the separators that open a network path.
    if (cut == std::string::npos || cut <= 1) return false;
    // "C:\Data\New" gives head "C:\Data" and tail "\New"; the next call gives "C:\" and
    // "Data\New". Head and tail joined always make the original path.
    size_t keep = head[cut - 1] == ':' ? cut + 1 : cut;
    tail = head.substr(keep) + tail;
    head.resize(keep);
    return true;
}

// Switches are not paths: a character outside the code page becomes "?",
// which no switch holds, so the usage message names it.
std::string SwitchText(std::string_view utf8, WideNames& names) {
    if (auto ansi = names.ToAnsi(utf8)) return *ansi;
    std::string out;
    for (size_t i = 0; i < utf8.size();) {
        size_t length = base::Utf8SequenceLength(static_cast<unsigned char>(utf8[i]));
        auto one = names.ToAnsi(utf8.substr(i, length));
        out += one ? *one : "?";
        i += length;
    }
    return out;
}

}  // namespace

std::expected<std::string, UnnameablePath> AnsiPathOf(std::string_view path, WideNames& names) {
    if (auto whole = names.ToAnsi(path)) return *whole;
    std::string head(path);
    std::string tail;
    for (;;) {
        if (auto shortForm = names.ShortForm(head)) {
            if (auto named = names.ToAnsi(*shortForm + tail)) return *named;
            // If the short form converts alone, the tail is at fault; otherwise the existing part
            // is.
            return Unnameable(path, names.ToAnsi(*shortForm) ? Unnamed::NewName : Unnamed::NoShortName);
        }
        // Each round shortens head, so the loop ends; here no part of the path was found to exist.
        if (!MoveLastNameToTail(head, tail)) return Unnameable(path, Unnamed::NewName);
    }
}

std::expected<std::vector<std::string>, UnnameableArgument> AnsiArguments(const std::vector<std::string>& utf8,
                                                                          WideNames& names) {
    std::vector<std::string> ansi;
    for (size_t i = 0; i < utf8.size(); ++i) {
        const std::string& argument = utf8[i];
        if (i == 0) {
            // The empty string keeps the later arguments at their own indexes.
            ansi.push_back(AnsiPathOf(argument, names).value_or(""));
            continue;
        }
        if (argument.empty() || argument[0] != '/') {
            auto path = AnsiPathOf(argument, names);
            if (!path) return std::unexpected(UnnameableArgument{i, "", path.error()});
            ansi.push_back(*path);
            continue;
        }
        size_t equals = argument.find('=');
        if (equals == std::string::npos) {
            ansi.push_back(SwitchText(argument, names));
            continue;
        }
        std::string name = SwitchText(argument.substr(0, equals + 1), names);
        std::string value = argument.substr(equals + 1);
        bool restOfLine = base::AnsiSameText(name, "/D=");
        // The split arguments are joined again with one blank each: "/D=C:\My" and "Folder" give
        // the value "C:\My Folder". This comes before the quote test, which needs the whole value.
        if (restOfLine)
            for (size_t k = i + 1; k < utf8.size(); ++k) value += " " + utf8[k];
        // The quotes are not part of the path, so they come off for the lookup and go back on
        // afterwards. The length test keeps a lone quote from counting as both ends.
        bool quoted = value.size() >= 2 && value.front() == '"' && value.back() == '"';
        auto path = AnsiPathOf(quoted ? std::string_view(value).substr(1, value.size() - 2) : value, names);
        if (!path) return std::unexpected(UnnameableArgument{i, name, path.error()});
        ansi.push_back(name + (quoted ? "\"" + *path + "\"" : *path));
        // The remaining arguments are already part of this value, so the result can be shorter
        // than the input.
        if (restOfLine) break;
    }
    return ansi;
}

// Creating the folder is advised only for NewName, since ShortForm answers for existing paths;
// without short names on the drive, that would not help.
std::string UnnameableMessage(const UnnameablePath& path, std::string_view opening) {
    std::string text = std::string(opening) + path.Path + "\r\r";
    if (path.Why == Unnamed::NewName)
        return text +
               "It does not exist yet, and its name holds characters outside the system's code page, "
               "which this setup cannot pass on to Windows.\r\r"
               "Choose a name made of characters of the code page, or create the folder first: "
               "one that exists is reached by its short name.";
    return text +
           "Its name holds characters outside the system's code page, and its drive keeps no short (8.3) "
           "names by which this setup could reach it.\r\r"
           "Move it to a folder whose name is made of characters of the code page, or choose such a folder.";
}

}  // namespace platform
