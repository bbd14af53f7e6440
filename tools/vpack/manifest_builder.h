// The state of reading one manifest. The sections are read in the order of
// the package, except that file numbers are known only once every file entry
// has been seen: entries, file types and finish options refer to files by
// source or name and are resolved after that.
#pragma once
#include <optional>
#include <variant>
#include <vector>

#include "package/writer/writer.h"
#include "tools/vpack/file_catalog.h"
#include "tools/vpack/manifest.h"
#include "tools/vpack/placeholder_check.h"
#include "tools/vpack/toml_table.h"

namespace vpack {

class ManifestBuilder {
public:
    ManifestBuilder(std::filesystem::path baseFolder, std::string name, ManifestOptions options);
    ManifestReading Build(const toml::table& root);

private:
    struct PendingFile {
        size_t Ticket;
        uint8_t Flags;
        std::string Name, Where;  // installed name; the entry's place
    };
    // A file reference and the manifest value it came from.
    struct Reference {
        std::string Text, Where;
    };
    struct PendingShortcut {
        package::ShortcutEntry Entry;
        Reference Target;
        std::optional<Reference> Icon;
    };
    struct PendingUrl {
        package::UrlEntry Entry;
        std::optional<Reference> Icon;
    };
    using PendingEntry = std::variant<PendingFile, PendingShortcut, PendingUrl>;
    struct PendingFolder {
        package::TComponentFolder* Folder;
        std::string Where;
        std::string Path;  // as stored: "%APPFOLDER%\\Help"
        std::vector<PendingEntry> Entries;
    };

    // manifest.cpp: the package, the header and the start-up files.
    void ReadPackageTable(TomlTable& root);
    void ReadProduct(TomlTable& root);
    void ReadFolders(TomlTable& root);
    void CheckInstallFolders(TomlTable& root);
    void ReadWindow(TomlTable& root);
    void ReadTexts(TomlTable& root);
    void ReadStartup(TomlTable& root);
    void ReadBackground(TomlTable& root);
    // Reads a start-up file named by `key` into `name` and `data`.
    void StartupFile(TomlTable& table, std::string_view key, std::string& name, std::string& data,
                     package::writer::StartupFacts& facts);

    // manifest_components.cpp: components, their folders and entries.
    void ReadComponents(TomlTable& root);
    void ReadFolder(TomlTable& table, package::TComponentFolder& parent, const std::string& component,
                    const std::string& parentPath, int depth);
    PendingEntry ReadEntry(TomlTable& entry);
    void ResolveDependencies(std::vector<TomlTable>& tables, const std::vector<std::vector<std::string>>& names);
    void ResolveEntries();
    // Two entries that would install different files to one path.
    void RefuseSharedPaths() const;

    // manifest_sections.cpp: registry values, file types, finish options.
    void ReadRegistry(TomlTable& root);
    void ReadFileTypes(TomlTable& root);
    void ReadFinish(TomlTable& root);

    std::optional<Reference> ReferenceAt(TomlTable& table, std::string_view key);
    PlaceholderCheck Placeholders() const;
    // An error, or a warning kept for the report.
    void Check(TomlTable& table, std::string_view key, const PlaceholderVerdict& verdict);
    // A name of a single file or folder (no folder part, no device name).
    static void CheckPlainName(TomlTable& table, std::string_view key, const std::string& name, const char* what);
    uint16_t Resolve(const Reference& reference) const { return files_.Resolve(reference.Text, reference.Where); }

    std::string name_;
    ManifestOptions options_;
    FileCatalog files_;
    package::writer::PackageDraft draft_;
    std::vector<PendingFolder> pending_;
    std::vector<std::string> warnings_;
};

}  // namespace vpack
