// Components and their folder trees.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "package/expansion.h"
#include "package/volumes.h"

namespace package {

// A folder of a component's tree; the children are kept in package order,
// each under the string it is entered with (the expanded name for top-level
// folders, the stored name below).
struct TComponentFolder {
    std::string RawName;
    bool Shared = false;
    std::string Entries;  // the inflated entry block; empty for none
    std::vector<std::pair<std::string, std::unique_ptr<TComponentFolder>>> Children;
};

struct TComponent {
    bool Visible = false;
    bool Selected = false;
    bool Required = false;
    bool PreviouslyInstalled = false;
    bool SavedSelected = false;  // Selected when the components page opened
    std::string Name;
    std::string Description;
    std::vector<uint8_t> Dependencies;
    std::unique_ptr<TComponentFolder> Folders = std::make_unique<TComponentFolder>();
};

// Folder trees nest no deeper than this; a deeper one is a damaged package
// (and would overflow the stack).
inline constexpr int MaxFolderDepth = 1000;

TComponent DecodeComponent(const std::string& block, size_t index);
std::string EncodeComponent(const TComponent& component);

void ReadComponents(Package& package, std::vector<TComponent>& components);
void ReadFolderTrees(Package& package, std::vector<TComponent>& components, const ExpandFunction& expand);

// Sets Required on every component that a selected or required one needs.
// EDamagedPackage for a dependency index beyond the list.
void UpdateRequired(std::vector<TComponent>& components);

// Expands every top-level folder's RawName again with the current folders.
void RefreshTopLevelPaths(std::vector<TComponent>& components, const ExpandFunction& expand);

// The full path of a child below a parent's path: joined by "\", without a
// second one when the parent's path already ends with it.
std::string JoinFolderPath(const std::string& parentPath, const std::string& name);

}  // namespace package
