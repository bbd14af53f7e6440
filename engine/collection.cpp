#include "engine/collection.h"

#include <algorithm>
#include <variant>

#include "base/errors.h"
#include "engine/core/path_text.h"
#include "package/entries.h"

namespace engine {

namespace {

void CheckFileNumber(const package::FileTable& table, uint32_t number, const std::string& folder) {
    if (!table.IsValid(number))
        throw base::EDamagedPackage("An entry of the folder \"" + folder + "\" names file number " +
                                    std::to_string(number) + ", but the package has only " +
                                    std::to_string(table.Count()) + " files.");
}

// NoFile means that the entry names no icon file, so it passes unchecked.
void CheckIconFile(const package::FileTable& table, uint16_t number, const std::string& folder) {
    if (number != package::NoFile) CheckFileNumber(table, number, folder);
}

struct EntryCollector {
    const std::string& folder;
    bool shared;
    package::FileTable& table;
    CollectedEntries& into;

    void operator()(const package::FileEntry& entry) {
        CheckFileNumber(table, entry.FileNumber, folder);
        FileRecord record{folder + table.FileNameOf(entry.FileNumber), entry.FileNumber, shared, entry.OverwriteMode(),
                          entry.RegisterAfterInstall()};
        table.InstalledPaths[entry.FileNumber] = record.Path;
        into.FileList.push_back(std::move(record));
    }
    void operator()(const package::ShortcutEntry& entry) {
        CheckFileNumber(table, entry.Target, folder);
        CheckIconFile(table, entry.IconFile, folder);
        into.ShortcutList.push_back({entry.Target, entry.IconFile,
                                     folder + ChangeExtension(table.FileNameOf(entry.Target), ".lnk"), entry.Name,
                                     entry.Description, entry.Arguments, entry.IconIndex});
    }
    void operator()(const package::UrlEntry& entry) {
        CheckIconFile(table, entry.IconFile, folder);
        into.UrlList.push_back(
            {entry.Address, entry.Name, folder + entry.Name + ".url", entry.IconFile, entry.IconIndex});
    }
};

}  // namespace

void CollectEntries(const std::string& folderPath, const package::TComponentFolder& node, package::FileTable& table,
                    CollectedEntries& into) {
    std::string folder = WithTrailingBackslash(folderPath);
    for (const auto& [name, child] : node.Children) CollectEntries(folder + name, *child, table, into);
    if (node.Entries.empty()) return;
    EntryCollector collector{folder, node.Shared, table, into};
    for (const package::Entry& entry : package::DecodeEntries(node.Entries, folder)) std::visit(collector, entry);
}

// Numbers 7, 3, 7 become 3, 7, 7, with the first 7 still ahead of the second.
void OrderFileList(std::vector<FileRecord>& fileList) {
    std::stable_sort(fileList.begin(), fileList.end(),
                     [](const FileRecord& a, const FileRecord& b) { return a.FileNumber < b.FileNumber; });
}

CollectedEntries CollectSelectedComponents(const std::vector<package::TComponent>& components,
                                           package::FileTable& table) {
    CollectedEntries collected;
    // Sizes the list for the indexed writes during collection and clears earlier paths; files that
    // are not collected keep an empty one.
    table.InstalledPaths.assign(table.Count(), std::string());
    for (const package::TComponent& component : components)
        if (component.Selected || component.Required) CollectEntries("", *component.Folders, table, collected);
    OrderFileList(collected.FileList);
    return collected;
}

}  // namespace engine
