// The names a package holds for single files and folders inside a folder:
// file names of the file table, start-up file names, folder names below a
// top-level folder, and the names of shortcuts and internet shortcuts. Each
// must be plain (base/plain_names.h), or the package is damaged: a name such
// as "..\..\Windows\System32\x.dll", "" or "NUL" would put a file somewhere
// else than the folder it belongs to. Top-level folder paths are not names
// and are not checked.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "package/entries.h"

namespace package {

// Where a name stands, for messages: what it names, and its place
// (" below %APPFOLDER%\Bin", or empty).
struct NamePlace {
    std::string What;
    std::string Where;
};

// The reason `name` is refused, as "the <what> "<name>"<where> <fault>", or
// "" when it is plain. Shared by the reader and the writer.
std::string PlainNameProblem(std::string_view name, const NamePlace& place);

// EDamagedPackage "The setup package is damaged: " + the problem, when there is one.
void CheckPlainName(std::string_view name, const NamePlace& place);

// EDamagedPackage when `text`, which the install log records as a line of
// its own, holds a line break: it would write further lines into the log.
// `what` names it, as "the name of component 2".
void CheckOneLine(std::string_view text, const std::string& what);

// The names of the entries' shortcuts (with ".lnk", when given) and internet
// shortcuts (with ".url"), each with its place.
struct EntryName {
    std::string Name;
    NamePlace Place;
};
std::vector<EntryName> EntryFileNames(const std::vector<Entry>& entries, const std::string& folder);

}  // namespace package
