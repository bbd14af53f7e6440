// The install folders: the folders the user may change on the Advanced page,
// each named by a placeholder such as "%APPFOLDER%".
#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace folders {

// The application folder's placeholder: where the product goes.
inline constexpr const char* AppFolderPlaceholder = "%APPFOLDER%";

struct TSpecialFolder {
    std::string Caption;  // label on the Advanced page; may hold an "&" accelerator mark
    std::string Path;     // without a trailing "\"
    bool Shared = false;  // files installed here count in the shared-DLL register
};

// An ordered list of install folders under their upper-cased placeholder
// names, percent signs included. A name may occur more than once: looking it
// up finds the first entry, without regard to case.
class SpecialFolders {
public:
    struct Entry {
        std::string Name;
        TSpecialFolder Folder;
    };

    // Appends a folder; the name is upper-cased by the ANSI rules.
    void Add(std::string_view name, TSpecialFolder folder);
    // The first folder of that name, or nothing.
    TSpecialFolder* Find(std::string_view name);
    const TSpecialFolder* Find(std::string_view name) const;

    size_t Count() const { return entries_.size(); }
    Entry& operator[](size_t index) { return entries_[index]; }
    const Entry& operator[](size_t index) const { return entries_[index]; }
    auto begin() { return entries_.begin(); }
    auto end() { return entries_.end(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;
    std::map<std::string, size_t, std::less<>> first_;  // upper-cased name to its first entry
};

}  // namespace folders
