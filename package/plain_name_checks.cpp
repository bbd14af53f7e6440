/*
 * Words the damage messages for the names and one-line texts a package holds: PlainNameProblem
 * returns the message part, CheckPlainName throws it, and EntryFileNames only gathers names for
 * its caller to check.
 */
#include "package/plain_name_checks.h"

#include "base/errors.h"
#include "base/plain_names.h"

namespace package {

std::string PlainNameProblem(std::string_view name, const NamePlace& place) {
    const char* fault = base::NameFault(name);
    if (!fault) return "";
    return "the " + place.What + " \"" + std::string(name) + "\"" + place.Where + " " + fault;
}

void CheckPlainName(std::string_view name, const NamePlace& place) {
    std::string problem = PlainNameProblem(name, place);
    if (!problem.empty()) throw base::EDamagedPackage("The setup package is damaged: " + problem + ".");
}

// Keeps the order of the entries and passes over kinds other than these two. A shortcut without a
// name is left out, but an internet shortcut without one still yields ".url".
std::vector<EntryName> EntryFileNames(const std::vector<Entry>& entries, const std::string& folder) {
    std::vector<EntryName> names;
    for (const Entry& entry : entries) {
        if (auto s = std::get_if<ShortcutEntry>(&entry); s && !s->Name.empty())
            names.push_back({s->Name + ".lnk", {"shortcut name", " in " + folder}});
        else if (auto u = std::get_if<UrlEntry>(&entry))
            names.push_back({u->Name + ".url", {"internet shortcut name", " in " + folder}});
    }
    return names;
}

void CheckOneLine(std::string_view text, const std::string& what) {
    if (text.find_first_of("\r\n") != std::string_view::npos)
        throw base::EDamagedPackage("The setup package is damaged: " + what + " holds a line break.");
}

}  // namespace package
