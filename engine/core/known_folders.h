// The folders one run has already made or found, so that the system is asked
// about each folder once, not once for every file put into it. Paths are
// compared without regard to case, with or without a trailing backslash.
#pragma once
#include <set>
#include <string>

#include "base/ansi.h"

namespace engine {

class KnownFolders {
public:
    bool Contains(const std::string& folder) const;
    void Add(const std::string& folder);

private:
    std::set<std::string, base::AnsiLessText> folders_;
};

}  // namespace engine
