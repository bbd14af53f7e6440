// A sorted list of paths (or registry log lines) without duplicates, compared
// without regard to case: CurrentPaths, OldFiles and RegistryLog. Adding is
// O(log n), so a run over 65,535 files stays n log n.
#pragma once
#include <cstddef>
#include <set>
#include <string>
#include <string_view>

#include "base/ansi.h"

namespace engine {

// Case-insensitive order that also takes string views for lookups.
struct PathLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return base::AnsiCompareText(a, b) < 0; }
};

class PathSet {
public:
    using Container = std::set<std::string, PathLess>;

    // Adds the text unless an equal one (ignoring case) is there already.
    void Add(std::string text) { items_.insert(std::move(text)); }
    bool Contains(std::string_view text) const { return items_.find(text) != items_.end(); }
    size_t Size() const { return items_.size(); }
    bool Empty() const { return items_.empty(); }

    Container::const_iterator begin() const { return items_.begin(); }
    Container::const_iterator end() const { return items_.end(); }

    // Removes every entry that `written` also holds, walking both sorted lists
    // once: what is left is what this set had and `written` has not.
    void RemoveAllOf(const PathSet& written);

private:
    Container items_;
};

}  // namespace engine
