/*
 * Turns the manifest's components, folders and entries into draft components in two passes.
 * ReadComponents fills draft_.Components while ReadFolder builds the folder trees and queues their
 * entries in pending_, holding a catalog ticket or an unresolved reference. ResolveEntries later
 * turns these into file numbers and writes the encoded blocks through the folder pointers kept in
 * pending_. It must therefore run after the last file entry is added and while the draft still
 * owns those folders. Dependencies between components do not wait for this and are resolved at the
 * end of ReadComponents.
 */
#include "base/ansi.h"
#include "tools/vpack/manifest_builder.h"

namespace vpack {

using namespace package;

namespace {

// Dependencies are stored as uint8_t indexes; with this limit the highest index is 254.
constexpr size_t MaxComponents = 255;

// 0 replaces a differing file, 1 only an older one, 2 and 3 never.
uint8_t OverwriteMode(TomlTable& entry) {
    const toml::node* node = entry.Node("overwrite");
    // Without the key an entry gets mode 1, the same as "older".
    if (!node) return 1;
    if (node->is_integer()) return static_cast<uint8_t>(entry.IntegerOf(*node, entry.KeyPath("overwrite"), 0, 3));
    std::string mode = entry.TextOf(*node, entry.KeyPath("overwrite"));
    if (mode == "always") return 0;
    if (mode == "older") return 1;
    if (mode == "never") return 2;
    entry.Fail("overwrite", "expected 0 to 3, \"always\", \"older\" or \"never\", found \"" + mode + "\"");
}

uint8_t IconIndex(TomlTable& entry) { return static_cast<uint8_t>(entry.Integer("icon_index", 0, 15).value_or(0)); }

}  // namespace

void ManifestBuilder::ReadComponents(TomlTable& root) {
    std::vector<TomlTable> tables = root.Tables("components");
    if (tables.size() > MaxComponents)
        root.Fail("components", std::to_string(tables.size()) + " components; a package holds at most 255");
    std::vector<std::vector<std::string>> depends;
    for (TomlTable& t : tables) {
        TComponent c;
        c.Name = t.RequiredText("name");
        c.Description = t.Text("description").value_or("");
        c.Selected = t.Flag("selected").value_or(true);
        c.Visible = t.Flag("visible").value_or(true);
        depends.push_back(t.TextList("depends"));
        for (TomlTable& folder : t.Tables("folders")) ReadFolder(folder, *c.Folders, c.Name, 1);
        t.Done();
        draft_.Components.push_back(std::move(c));
    }
    // A component may depend on one listed after it, so names are looked up only once all
    // components are in the draft.
    ResolveDependencies(tables, depends);
}

void ManifestBuilder::ResolveDependencies(std::vector<TomlTable>& tables,
                                          const std::vector<std::vector<std::string>>& names) {
    // components, tables and names are parallel by index, which requires that the draft held no
    // components before ReadComponents began.
    std::vector<TComponent>& components = draft_.Components;
    // Returns the first match, or components.size() if there is none.
    auto indexOf = [&](const std::string& name) {
        size_t i = 0;
        while (i < components.size() && !base::AnsiSameText(components[i].Name, name)) ++i;
        return i;
    };
    for (size_t i = 0; i < components.size(); ++i) {
        // The first match differs from i only when an earlier component has the name: with "Core"
        // listed twice, i = 1 finds 0 and the second table is reported.
        if (indexOf(components[i].Name) != i)
            tables[i].Fail("name", "another component is already named \"" + components[i].Name + "\"");
        for (const std::string& name : names[i]) {
            size_t d = indexOf(name);
            if (d == components.size()) tables[i].Fail("depends", "there is no component named \"" + name + "\"");
            if (d == i) tables[i].Fail("depends", "a component cannot depend on itself");
            components[i].Dependencies.push_back(static_cast<uint8_t>(d));
        }
    }
}

// Builds one folder and, by recursion, its subfolders, then hands it to the parent. The top call
// passes depth 1. Entries are read before subfolders, so a folder's own files enter the catalog
// ahead of those below it.
void ManifestBuilder::ReadFolder(TomlTable& t, TComponentFolder& parent, const std::string& component, int depth) {
    auto folder = std::make_unique<TComponentFolder>();
    folder->RawName = t.RequiredText("name");
    if (depth > MaxFolderDepth) t.Fail("", "folders nest no deeper than " + std::to_string(MaxFolderDepth) + " levels");
    PendingFolder pending{folder.get(), t.Path() + " (" + folder->RawName + " of component " + component + ")", {}};
    for (TomlTable& entry : t.Tables("entries")) pending.Entries.push_back(ReadEntry(entry));
    for (TomlTable& sub : t.Tables("folders")) ReadFolder(sub, *folder, component, depth + 1);
    t.Done();
    // The queued raw pointer stays valid after the move below, because moving the unique_ptr
    // changes the owner and not the folder's address.
    if (!pending.Entries.empty()) pending_.push_back(std::move(pending));
    std::string name = folder->RawName;
    parent.Children.emplace_back(std::move(name), std::move(folder));
}

ManifestBuilder::PendingEntry ManifestBuilder::ReadEntry(TomlTable& e) {
    int kinds = (e.Node("file") ? 1 : 0) + (e.Node("shortcut") ? 1 : 0) + (e.Node("url") ? 1 : 0);
    if (kinds != 1) e.Fail("", "an entry has exactly one of the keys file, shortcut and url");
    PendingEntry entry;
    if (std::optional<std::string> source = e.Text("file")) {
        std::string name = e.Text("name").value_or(FileCatalog::DefaultName(*source));
        // The mode takes the low two bits and register adds 4, so "older" with register gives 5.
        uint8_t flags = OverwriteMode(e) | (e.Flag("register").value_or(false) ? 4 : 0);
        entry = PendingFile{files_.AddFile(*source, name, e.KeyPath("file")), flags};
    } else if (std::optional<Reference> target = ReferenceAt(e, "shortcut")) {
        PendingShortcut s{{}, *target, ReferenceAt(e, "icon_file")};
        s.Entry.Name = e.Text("name").value_or("");
        s.Entry.Description = e.Text("description").value_or("");
        s.Entry.Arguments = e.Text("arguments").value_or("");
        s.Entry.IconIndex = IconIndex(e);
        entry = std::move(s);
    } else {
        PendingUrl u{{}, ReferenceAt(e, "icon_file")};
        // The count above leaves url as the one key present here, so the optional has a value.
        u.Entry.Address = *e.Text("url");
        u.Entry.Name = e.RequiredText("name");
        u.Entry.IconIndex = IconIndex(e);
        entry = std::move(u);
    }
    e.Done();
    return entry;
}

void ManifestBuilder::ResolveEntries() {
    for (PendingFolder& folder : pending_) {
        std::vector<Entry> entries;
        for (const PendingEntry& pending : folder.Entries) {
            if (auto f = std::get_if<PendingFile>(&pending)) {
                entries.push_back(FileEntry{f->Flags, files_.Number(f->Ticket)});
            } else if (auto s = std::get_if<PendingShortcut>(&pending)) {
                ShortcutEntry entry = s->Entry;
                entry.Target = Resolve(s->Target);
                // A shortcut or url without icon_file stores NoFile, not file number 0, which is a
                // real file.
                entry.IconFile = s->Icon ? Resolve(*s->Icon) : NoFile;
                entries.push_back(std::move(entry));
            } else if (auto u = std::get_if<PendingUrl>(&pending)) {
                UrlEntry entry = u->Entry;
                entry.IconFile = u->Icon ? Resolve(*u->Icon) : NoFile;
                entries.push_back(std::move(entry));
            }
        }
        folder.Folder->Entries = package::writer::EncodeEntryBlock(entries, folder.Where);
    }
}

}  // namespace vpack
