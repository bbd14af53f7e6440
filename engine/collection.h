// Turning the selected components' folder trees into the installation's
// lists of files, shortcuts and internet shortcuts.
#pragma once
#include <string>
#include <vector>

#include "engine/core/records.h"
#include "package/components.h"
#include "package/filetable.h"

namespace engine {

struct CollectedEntries {
    std::vector<FileRecord> FileList;  // collection order until OrderFileList
    std::vector<ShortcutRecord> ShortcutList;
    std::vector<UrlRecord> UrlList;
};

// Adds the entries of `node` and of every folder below it, children first,
// and sets InstalledPaths of every file met (a later one wins). An entry that
// names a file number beyond the table raises EDamagedPackage.
void CollectEntries(const std::string& folderPath, const package::TComponentFolder& node, package::FileTable& table,
                    CollectedEntries& into);

// Sorts FileList by file number, keeping the collection order of equal
// numbers: the order that inserting each record after the last one with a
// number not above its own gives, in n log n.
void OrderFileList(std::vector<FileRecord>& fileList);

// CollectEntries for every selected or required component, in list order,
// then OrderFileList.
CollectedEntries CollectSelectedComponents(const std::vector<package::TComponent>& components,
                                           package::FileTable& table);

}  // namespace engine
