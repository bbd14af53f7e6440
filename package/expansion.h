// The placeholder expansion that package readers apply to top-level folder
// names; the folders layer provides it.
#pragma once
#include <functional>
#include <string>

namespace package {

struct Expansion {
    std::string Path;
    bool Shared = false;
};

using ExpandFunction = std::function<Expansion(const std::string&)>;

// Leaves every name as stored, not shared.
inline Expansion NoExpansion(const std::string& name) { return {name, false}; }

}  // namespace package
