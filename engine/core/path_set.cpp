#include "engine/core/path_set.h"

#include "base/ansi.h"

namespace engine {

void PathSet::Add(std::string text) {  // NOLINT(performance-unnecessary-value-param): moved into the set
    std::string key = base::AnsiUpperCase(text);
    items_.try_emplace(std::move(key), std::move(text));
}

bool PathSet::Contains(std::string_view text) const { return items_.contains(base::AnsiUpperCase(text)); }

void PathSet::RemoveAllOf(const PathSet& written) {
    auto next = written.items_.begin();
    auto old = items_.begin();
    while (next != written.items_.end() && old != items_.end()) {
        int order = next->first.compare(old->first);
        if (order < 0) {
            ++next;
        } else if (order == 0) {
            old = items_.erase(old);
            ++next;
        } else {
            ++old;
        }
    }
}

}  // namespace engine
