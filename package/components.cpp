/*
 * Reads components and their folder trees from the package, and works out which components others
 * need. ReadComponents appends the records and ReadFolderTrees then reads one tree for each, in
 * the same order, so it needs the finished list. Top-level folder names pass through the caller's
 * expand function, while RawName keeps the stored text so that RefreshTopLevelPaths can expand it
 * again. Dependency numbers are checked only in UpdateRequired, once the whole list is known.
 */
#include "package/components.h"

#include "base/errors.h"
#include "base/lereader.h"
#include "package/compressed.h"
#include "package/entries.h"
#include "package/plain_name_checks.h"

namespace package {

namespace {

// Below 254 a byte is the length of the next folder name; 254 ends the list
// and brings the folder's entry block, 255 ends it without one.
constexpr uint8_t EntryBlockFollows = 254;

uint8_t ReadByte(Package& package) {
    uint8_t b;
    package.ReadPackage(&b, 1);
    return b;
}

// The names of the shortcuts and internet shortcuts of an entry block.
void CheckEntryNames(const std::string& block, const std::string& folder) {
    // The block is decoded here only to check its names; the folder keeps it undecoded.
    for (const EntryName& entry : EntryFileNames(DecodeEntries(block, folder), folder))
        CheckPlainName(entry.Name, entry.Place);
}

// `parentPath` names the parent in messages: the top-level folder as stored
// ("%APPFOLDER%\Bin") and the names below it.
void ReadChildren(Package& package, TComponentFolder& parent, const std::string& parentPath, bool isRoot, int depth,
                  const ExpandFunction& expand) {
    // The root is depth 0, so depth 1000 is still read and 1001 is refused, before another byte is
    // taken.
    if (depth > MaxFolderDepth)
        throw base::EDamagedPackage("The setup package is damaged: a folder tree nests deeper than " +
                                    std::to_string(MaxFolderDepth) + " levels at package position " +
                                    std::to_string(package.CurrentPosition()) + ".");
    uint8_t b = ReadByte(package);
    // The bytes 3, "Bin", 255, 255 give one folder: the first 255 ends the list inside Bin, the
    // second ends this one.
    while (b < EntryBlockFollows) {
        auto folder = std::make_unique<TComponentFolder>();
        folder->RawName.resize(b);
        if (b) package.ReadPackage(folder->RawName.data(), b);
        std::string name;
        if (isRoot) {
            // Only top-level names may hold a placeholder, so they are expanded and get their
            // shared flag from it; deeper ones must be plain names and inherit the flag.
            Expansion expanded = expand(folder->RawName);
            folder->Shared = expanded.Shared;
            name = std::move(expanded.Path);
        } else {
            CheckPlainName(folder->RawName, {"folder name", " below " + parentPath});
            folder->Shared = parent.Shared;
            name = folder->RawName;
        }
        std::string path = isRoot ? folder->RawName : JoinFolderPath(parentPath, folder->RawName);
        // Taken before the pointer is moved into the list; the folder itself stays where it is, so
        // the reference remains valid.
        TComponentFolder& child = *folder;
        parent.Children.emplace_back(std::move(name), std::move(folder));
        // A child's whole subtree directly follows its name, so it must be read before the next
        // length byte.
        ReadChildren(package, child, path, false, depth + 1, expand);
        b = ReadByte(package);
    }
    if (b == EntryBlockFollows) {
        // The entry block comes after all the children and belongs to the folder whose list has
        // just ended.
        parent.Entries = ReadCompressedBlock(package);
        CheckEntryNames(parent.Entries, isRoot ? "the top of a component" : parentPath);
    }
}

}  // namespace

// `index` counts from zero, but messages number components from one.
TComponent DecodeComponent(const std::string& block, size_t index) {
    base::LeReader in(block, "the record of component " + std::to_string(index + 1));
    TComponent c;
    uint8_t flags = in.U8();
    // Bit 0 is Selected and bit 1 is Visible, so a flags byte of 3 sets both.
    c.Selected = (flags & 1) != 0;
    c.Visible = (flags & 2) != 0;
    c.Name = std::string(in.CountedString());
    CheckOneLine(c.Name, "the name of component " + std::to_string(index + 1));
    std::string_view deps = in.CountedString();
    c.Dependencies.assign(deps.begin(), deps.end());
    // The description has no length of its own and takes whatever is left, so it must stay last.
    c.Description = std::string(in.Bytes(in.Remaining()));
    return c;
}

// Writes the layout DecodeComponent reads. Each length is a single byte, so the name and the
// dependency list may hold at most 255 bytes each.
std::string EncodeComponent(const TComponent& c) {
    std::string out;
    out += static_cast<char>((c.Selected ? 1 : 0) | (c.Visible ? 2 : 0));
    out += static_cast<char>(c.Name.size());
    out += c.Name;
    out += static_cast<char>(c.Dependencies.size());
    out.append(c.Dependencies.begin(), c.Dependencies.end());
    out += c.Description;
    return out;
}

void ReadComponents(Package& package, std::vector<TComponent>& components) {
    ReadingScope scope(package, "the components");
    uint8_t count = ReadByte(package);
    // Appends to the list without clearing it; one count byte allows up to 255 components.
    for (size_t i = 0; i < count; ++i) components.push_back(DecodeComponent(ReadCompressedBlock(package), i));
}

void ReadFolderTrees(Package& package, std::vector<TComponent>& components, const ExpandFunction& expand) {
    for (size_t i = 0; i < components.size(); ++i) {
        ReadingScope scope(package, "the folder tree of component " + std::to_string(i + 1));
        components[i].Folders = std::make_unique<TComponentFolder>();
        ReadChildren(package, *components[i].Folders, "", true, 0, expand);
    }
}

void UpdateRequired(std::vector<TComponent>& components) {
    // Starts afresh, so that a component no longer needed by a selected one loses its mark.
    for (TComponent& c : components) c.Required = false;
    // Every index is checked before the loop below uses it, even those of components that are not
    // selected.
    for (const TComponent& c : components)
        for (uint8_t d : c.Dependencies)
            if (d >= components.size())
                throw base::EDamagedPackage("The setup package is damaged: component " + c.Name +
                                            " depends on component number " + std::to_string(d + 1) +
                                            ", which does not exist.");
    // Repeats until a pass marks nothing new. If 0 is selected, needs 1, and 1 needs 2, the first
    // pass marks 1, the second marks 2 and the third ends the loop. Marks are only ever added, so
    // circular dependencies end too.
    bool changed = true;
    while (changed) {
        changed = false;
        for (size_t i = components.size(); i-- > 0;) {
            const TComponent& c = components[i];
            if (!c.Selected && !c.Required) continue;
            for (size_t k = c.Dependencies.size(); k-- > 0;) {
                TComponent& needed = components[c.Dependencies[k]];
                if (!needed.Required) {
                    needed.Required = true;
                    changed = true;
                }
            }
        }
    }
}

// Needs the trees to be read already. Deeper names hold no placeholder and stay as they are.
void RefreshTopLevelPaths(std::vector<TComponent>& components, const ExpandFunction& expand) {
    for (TComponent& c : components)
        for (auto& [name, folder] : c.Folders->Children) name = expand(folder->RawName).Path;
}

// "C:\" and "Bin" give "C:\Bin"; an empty parent gives the name alone, without a leading "\".
std::string JoinFolderPath(const std::string& parentPath, const std::string& name) {
    if (parentPath.empty()) return name;
    if (parentPath.back() == '\\') return parentPath + name;
    return parentPath + "\\" + name;
}

}  // namespace package
