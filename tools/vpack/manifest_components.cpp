#include <algorithm>
#include <functional>
#include <map>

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

// A component that depends on itself through others can never be deselected
// once selected: it keeps itself required.
void RefuseCycles(const std::vector<TComponent>& components, std::vector<TomlTable>& tables) {
    enum class Mark { None, Open, Done };
    std::vector<Mark> marks(components.size(), Mark::None);
    std::vector<size_t> trail;
    std::function<void(size_t)> visit = [&](size_t i) {
        marks[i] = Mark::Open;
        trail.push_back(i);
        for (uint8_t d : components[i].Dependencies) {
            if (marks[d] == Mark::Open) {
                std::string cycle;
                for (auto it = std::find(trail.begin(), trail.end(), d); it != trail.end(); ++it)
                    cycle += "\"" + components[*it].Name + "\" -> ";
                tables[i].Fail("depends", "the components " + cycle + "\"" + components[d].Name +
                                              "\" depend on each other in a circle, so that none of them can be "
                                              "deselected once one is selected; remove one of these depends");
            }
            if (marks[d] == Mark::None) visit(d);
        }
        trail.pop_back();
        marks[i] = Mark::Done;
    };
    for (size_t i = 0; i < components.size(); ++i)
        if (marks[i] == Mark::None) visit(i);
}

}  // namespace

void ManifestBuilder::ReadComponents(TomlTable& root) {
    std::vector<TomlTable> tables = root.Tables("components");
    if (tables.size() > MaxComponents)
        root.Fail("components", std::to_string(tables.size()) + " components; a package holds at most 255");
    std::vector<std::vector<std::string>> depends;
    for (TomlTable& t : tables) {
        TComponent c;
        c.Name = t.RequiredText("name");
        if (c.Name.empty()) t.Fail("name", "a component needs a name to show, such as name = \"Program files\"");
        c.Description = t.Text("description").value_or("");
        c.Selected = t.Flag("selected").value_or(true);
        c.Visible = t.Flag("visible").value_or(true);
        depends.push_back(t.TextList("depends"));
        for (TomlTable& folder : t.Tables("folders")) ReadFolder(folder, *c.Folders, c.Name, "", 1);
        t.Done();
        draft_.Components.push_back(std::move(c));
    }
    ResolveDependencies(tables, depends);
}

void ManifestBuilder::ResolveDependencies(std::vector<TomlTable>& tables,
                                          const std::vector<std::vector<std::string>>& names) {
    std::vector<TComponent>& components = draft_.Components;
    auto indexOf = [&](const std::string& name) {
        size_t i = 0;
        while (i < components.size() && !base::AnsiSameText(components[i].Name, name)) ++i;
        return i;
    };
    for (size_t i = 0; i < components.size(); ++i) {
        if (indexOf(components[i].Name) != i)
            tables[i].Fail("name", "another component is already named \"" + components[i].Name + "\"");
        for (const std::string& name : names[i]) {
            size_t d = indexOf(name);
            if (d == components.size()) tables[i].Fail("depends", "there is no component named \"" + name + "\"");
            if (d == i) tables[i].Fail("depends", "a component cannot depend on itself");
            components[i].Dependencies.push_back(static_cast<uint8_t>(d));
        }
    }
    RefuseCycles(components, tables);
}

void ManifestBuilder::ReadFolder(TomlTable& t, TComponentFolder& parent, const std::string& component,
                                 const std::string& parentPath, int depth) {
    auto folder = std::make_unique<TComponentFolder>();
    folder->RawName = t.RequiredText("name");
    if (depth > MaxFolderDepth) t.Fail("", "folders nest no deeper than " + std::to_string(MaxFolderDepth) + " levels");
    if (depth == 1) Check(t, "name", Placeholders().Folder(folder->RawName));
    else CheckPlainName(t, "name", folder->RawName, "folder name");
    std::string path = parentPath.empty() ? folder->RawName : parentPath + "\\" + folder->RawName;
    PendingFolder pending{
        folder.get(), t.Path() + " (" + folder->RawName + " of component " + component + ")", path, {}};
    for (TomlTable& entry : t.Tables("entries")) pending.Entries.push_back(ReadEntry(entry));
    for (TomlTable& sub : t.Tables("folders")) ReadFolder(sub, *folder, component, path, depth + 1);
    t.Done();
    if (!pending.Entries.empty()) pending_.push_back(std::move(pending));
    std::string name = folder->RawName;
    parent.Children.emplace_back(std::move(name), std::move(folder));
}

ManifestBuilder::PendingEntry ManifestBuilder::ReadEntry(TomlTable& e) {
    int kinds = (e.Node("file") ? 1 : 0) + (e.Node("shortcut") ? 1 : 0) + (e.Node("url") ? 1 : 0);
    if (kinds != 1) e.Fail("", "an entry has exactly one of the keys file, shortcut and url");
    PendingEntry entry;
    if (std::optional<std::string> source = e.HostText("file")) {
        std::optional<std::string> given = e.Text("name");
        std::string name = given ? *given : FileCatalog::DefaultName(*source, e.Where("file"));
        CheckPlainName(e, given ? "name" : "file", name, "file name");
        uint8_t flags = OverwriteMode(e) | (e.Flag("register").value_or(false) ? 4 : 0);
        entry = PendingFile{files_.AddFile(*source, name, e.Where("file")), flags, name, e.Where("file")};
    } else if (std::optional<Reference> target = ReferenceAt(e, "shortcut")) {
        PendingShortcut s{{}, *target, ReferenceAt(e, "icon_file")};
        s.Entry.Name = e.Text("name").value_or("");
        if (!s.Entry.Name.empty()) CheckPlainName(e, "name", s.Entry.Name + ".lnk", "shortcut name");
        s.Entry.Description = e.Text("description").value_or("");
        s.Entry.Arguments = e.Text("arguments").value_or("");
        s.Entry.IconIndex = IconIndex(e);
        entry = std::move(s);
    } else {
        PendingUrl u{{}, ReferenceAt(e, "icon_file")};
        u.Entry.Address = *e.Text("url");
        u.Entry.Name = e.RequiredText("name");
        CheckPlainName(e, "name", u.Entry.Name + ".url", "internet shortcut name");
        u.Entry.IconIndex = IconIndex(e);
        entry = std::move(u);
    }
    e.Done();
    return entry;
}

void ManifestBuilder::RefuseSharedPaths() const {
    std::map<std::string, const PendingFile*> installed;
    for (const PendingFolder& folder : pending_) {
        std::string path = folder.Path;
        while (path.ends_with("\\")) path.pop_back();
        for (const PendingEntry& pending : folder.Entries) {
            const auto* f = std::get_if<PendingFile>(&pending);
            if (!f) continue;
            std::string target = path + "\\" + f->Name;
            auto [at, added] = installed.emplace(base::AnsiUpperCase(target), f);
            if (added || files_.Number(at->second->Ticket) == files_.Number(f->Ticket)) continue;
            throw ManifestError(f->Where + ": installs to " + target + ", as " + at->second->Where +
                                " does with another file (Windows compares names without regard to case); give one "
                                "of them another name or folder");
        }
    }
}

void ManifestBuilder::ResolveEntries() {
    RefuseSharedPaths();
    for (PendingFolder& folder : pending_) {
        std::vector<Entry> entries;
        for (const PendingEntry& pending : folder.Entries) {
            if (auto f = std::get_if<PendingFile>(&pending)) {
                entries.push_back(FileEntry{f->Flags, files_.Number(f->Ticket)});
            } else if (auto s = std::get_if<PendingShortcut>(&pending)) {
                ShortcutEntry entry = s->Entry;
                entry.Target = Resolve(s->Target);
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
