#include "engine/path_set.h"

namespace engine {

void PathSet::RemoveAllOf(const PathSet& written) {
    auto next = written.items_.begin();
    auto old = items_.begin();
    while (next != written.items_.end() && old != items_.end()) {
        int order = base::AnsiCompareText(*next, *old);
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
