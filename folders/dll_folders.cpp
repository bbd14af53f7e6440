/*
 * Splits the support DLL's text into named folders once, on construction, and answers lookups by a
 * linear search in text order.
 */
#include "folders/dll_folders.h"

#include "base/ansi.h"

namespace folders {

DllSystemFolders::DllSystemFolders(std::string_view buffer) : text_(buffer.substr(0, buffer.find('\0'))) {
    size_t at = text_.find('%');
    while (at != std::string::npos) {
        size_t close = text_.find('%', at + 1);
        // A "%" without a partner starts no name; the folders read so far stand.
        if (close == std::string::npos) break;
        Named named{base::AnsiUpperCase(std::string_view(text_).substr(at, close + 1 - at)), {}};
        size_t path = close + 1;
        if (path < text_.size() && text_[path] == '*') {
            named.Folder.Shared = true;
            ++path;
        }
        size_t next = text_.find('%', path);
        // The path may be empty, as when the text ends right after a name.
        named.Folder.Path = text_.substr(path, next == std::string::npos ? std::string::npos : next - path);
        folders_.push_back(std::move(named));
        at = next;
    }
}

std::optional<DllFolder> DllSystemFolders::Find(std::string_view name) const {
    std::string upper = base::AnsiUpperCase(name);
    for (const Named& named : folders_)
        if (named.UpperName == upper) return named.Folder;
    return std::nullopt;
}

}  // namespace folders
