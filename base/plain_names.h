// One file or folder name inside a folder, as a package or a log may hold it:
// a name that Windows takes as itself, not as another place. A name that is
// empty, is "." or "..", holds "\", "/" or ":", holds a control character,
// ends with a dot or a blank (Windows drops them, so "a." is "a"), or is a
// device name (CON, PRN, AUX, NUL, COM1 to COM9, LPT1 to LPT9, with or
// without an extension) is not plain.
#pragma once
#include <string_view>

namespace base {

// Why `name` is not plain, as a phrase for a message ("is empty", "is a
// device name", ...), or nullptr when it is plain.
const char* NameFault(std::string_view name);

inline bool IsPlainName(std::string_view name) { return NameFault(name) == nullptr; }

}  // namespace base
