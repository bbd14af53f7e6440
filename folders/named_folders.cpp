/*
 * Keeps folders in the order added, with a map from name to position for lookups.
 */
#include "folders/named_folders.h"

#include "base/ansi.h"

namespace folders {

void SpecialFolders::Add(std::string_view name, TSpecialFolder folder) {
    std::string upper = base::AnsiUpperCase(name);
    // Leaves an earlier index alone when the name repeats; it must run before push_back, while
    // size() is still the new entry's position.
    first_.try_emplace(upper, entries_.size());
    entries_.push_back({std::move(upper), std::move(folder)});
}

TSpecialFolder* SpecialFolders::Find(std::string_view name) {
    auto found = first_.find(base::AnsiUpperCase(name));
    return found == first_.end() ? nullptr : &entries_[found->second].Folder;
}

const TSpecialFolder* SpecialFolders::Find(std::string_view name) const {
    return const_cast<SpecialFolders*>(this)->Find(name);
}

}  // namespace folders
