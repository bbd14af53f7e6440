// Listing a node's sub-folders: the filters, the listing itself (the file
// system's, or the caller's OnFindDir), probing for a first sub-folder, and
// the folder nodes made from what was listed.
//
// A listing may give thousands of folders, so each costs little: its icons
// come from the shell once per listing unless the folder may have icons of
// its own, and whether it has sub-folders in turn (the probe) is left open
// until the tree view shows its node (ChildrenWanted).
#include <algorithm>
#include <memory>

#include "base/ansi.h"
#include "dirtree/dir_tree.h"
#include "ui/application.h"

namespace dirtree {

namespace {

constexpr uint32_t kFolderBit = 0x10;
constexpr uint32_t kHiddenBit = 0x02;
constexpr uint32_t kSystemBit = 0x04;
constexpr uint32_t kArchiveBit = 0x20;
// What FindNextFileA's last error is at the end of a listing.
constexpr int kNoMoreFiles = 18;

bool IsCandidate(const TDirRec& rec) { return (rec.Attr & kFolderBit) && rec.Name != "." && rec.Name != ".."; }

// The shell takes a folder's icons from its desktop.ini only when the folder
// is marked read-only or system; any other folder has those of every plain
// folder.
bool MayHaveOwnIcons(uint32_t attributes) {
    return (attributes & (platform::attr::ReadOnly | platform::attr::System)) != 0;
}

}  // namespace

// One listing of one folder, from the file system or from OnFindDir; the
// search ends with the object.
class TDirTree::Listing {
public:
    Listing(TDirTree& tree, const TDirEntry& entry) : tree_(tree), path_(entry.Path), nodeData_(entry.Data) {}

    int First() {
        rec_ = TDirRec{};
        if (tree_.OnFindDir) return Ask(true);
        auto search = tree_.drives_.Search(path_ + "*.*");
        if (!search) return int(search.error().Code ? search.error().Code : kNoMoreFiles);
        search_ = std::move(*search);
        return Fetch();
    }
    int Next() { return tree_.OnFindDir ? Ask(false) : Fetch(); }
    TDirRec& Rec() { return rec_; }

private:
    int Ask(bool first) {
        rec_.Data = nodeData_;
        int result = 1;
        tree_.OnFindDir(tree_, path_, rec_, result, first);
        return result;
    }
    int Fetch() {
        auto entry = search_->Next();
        if (!entry) return kNoMoreFiles;
        rec_.Attr = entry->Attributes;
        rec_.Name = std::move(entry->Name);
        rec_.Data = nullptr;
        return 0;
    }

    TDirTree& tree_;
    std::string path_;
    void* nodeData_;
    TDirRec rec_;
    std::unique_ptr<platform::FolderSearch> search_;
};

bool TDirTree::DirAccepted(const std::string& path) {
    if (!goBelowRecycleBin_) {
        std::string lower = base::AnsiLowerCase(path);
        size_t at = lower.find("\\recycled\\");
        if (at == std::string::npos) at = lower.find("\\recycler\\");
        // Something after the recycle bin's own folder: a folder inside it.
        if (at != std::string::npos && at + 10 < lower.size()) return false;
    }
    bool doAdd = true;
    if (OnAddDir) OnAddDir(*this, path, doAdd);
    return doAdd;
}

bool TDirTree::DirTypeAccepted(uint32_t attributes) const {
    auto has = [this](TDirType member) { return (dirTypes_ & Bit(member)) != 0; };
    if (has(dtAll)) return true;
    if ((attributes & kHiddenBit) && !has(dtHidden)) return false;
    if ((attributes & kSystemBit) && !has(dtSystem)) return false;
    if ((attributes & kArchiveBit) && !has(dtArchive)) return false;
    return has(dtNormal) || (attributes & (kHiddenBit | kSystemBit | kArchiveBit)) != 0;
}

void TDirTree::ReadSubfolders(ui::TreeNode& node) {
    node.SetChildrenPending(false);
    auto* entry = static_cast<TDirEntry*>(node.Data);
    if (!entry || entry->SubdirsRead) return;
    Updating updating(*this);
    DeleteChildren(node);
    entry->SubdirsRead = true;
    struct Kept {
        std::string Name;
        uint32_t Attr;
        void* Data;
    };
    std::vector<Kept> kept;
    {
        Listing listing(*this, *entry);
        for (int result = listing.First(); result == 0; result = listing.Next()) {
            TDirRec& rec = listing.Rec();
            if (!IsCandidate(rec)) continue;
            bool accepted = DirAccepted(entry->Path + rec.Name + "\\");
            if (accepted && DirTypeAccepted(rec.Attr)) kept.push_back({rec.Name, rec.Attr, rec.Data});
        }
    }
    std::stable_sort(kept.begin(), kept.end(),
                     [this](const Kept& a, const Kept& b) { return drives_.CompareNames(a.Name, b.Name) < 0; });
    if (kept.empty()) return;
    FolderIcons plain{drives_.PlainFolderIcon(false), drives_.PlainFolderIcon(true)};
    std::string parentPath = entry->Path;
    for (const Kept& k : kept)
        AddFolderNode(node, parentPath + k.Name, k.Name, k.Data, MayHaveOwnIcons(k.Attr) ? nullptr : &plain);
}

void TDirTree::ProbeSubfolders(ui::TreeNode& node) {
    node.SetChildrenPending(false);
    auto* entry = static_cast<TDirEntry*>(node.Data);
    if (!entry || entry->SubdirsRead) return;
    bool found = false;
    {
        Listing listing(*this, *entry);
        for (int result = listing.First(); result == 0 && !found; result = listing.Next()) {
            TDirRec& rec = listing.Rec();
            if (!IsCandidate(rec)) continue;
            bool accepted = DirAccepted(entry->Path + rec.Name + "\\");
            found = accepted && DirTypeAccepted(rec.Attr);
        }
    }
    if (found) AddChild(&node, "");
}

void TDirTree::ReloadNode(ui::TreeNode& node) {
    Updating updating(*this);
    DeleteChildren(node);
    if (auto* entry = static_cast<TDirEntry*>(node.Data)) entry->SubdirsRead = false;
    ProbeSubfolders(node);
}

// The children listed here are probed when they are shown.
bool TDirTree::CanExpand(ui::TreeNode& node) {
    ui::ScreenCursorScope hourglass(App(), ui::crHourGlass);
    ReadSubfolders(node);
    return true;
}

// A probe put off until the node is shown still reads a folder.
void TDirTree::ChildrenWanted(ui::TreeNode& node) {
    ui::ScreenCursorScope hourglass(App(), ui::crHourGlass);
    ProbeSubfolders(node);
}

// The listing gives the folder's name as the file system stores it, which
// is the last component of the folder's proper path. The node is added with
// its icons in one step, its sub-folders not yet looked for.
ui::TreeNode& TDirTree::AddFolderNode(ui::TreeNode& parent, std::string path, const std::string& name, void* data,
                                      const FolderIcons* plain) {
    if (path.empty() || path.back() != '\\') path += '\\';
    int icon = plain ? plain->Closed : drives_.IconIndex(path, false);
    int open = icon == ClosedFolderIcon ? OpenFolderIcon : plain ? plain->Open : drives_.IconIndex(path, true);
    ui::TreeNode& node = AddPendingChild(&parent, name, icon, open);
    Attach(node, path, data);
    if (OnGetIcon) OnGetIcon(*this, node);
    return node;
}

void TDirTree::Attach(ui::TreeNode& node, const std::string& path, void* data) {
    node.Data = new TDirEntry{path, false, data};
    if (showShareOverlay_) node.SetOverlayIndex(ShareOverlayIndex(node));
}

void TDirTree::SetNodeIcons(ui::TreeNode& node, int icon) {
    node.SetImageIndex(icon);
    node.SetSelectedIndex(icon == ClosedFolderIcon ? OpenFolderIcon : drives_.IconIndex(EntryOf(&node)->Path, true));
    if (OnGetIcon) OnGetIcon(*this, node);
}

}  // namespace dirtree
