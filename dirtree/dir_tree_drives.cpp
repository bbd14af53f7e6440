// The drives: which are shown, their captions and volume serials, filling
// and refreshing their root nodes, device changes, share overlays and
// dropped files.
#include <optional>

#include "base/ansi.h"
#include "dirtree/dir_tree.h"
#include "ui/application.h"
#include "ui/form.h"

namespace dirtree {

namespace {

std::string RootOf(int index) { return std::string(1, char('A' + index)) + ":\\"; }

// The member of TDriveType that decides about a drive type; none for the
// types that are always shown.
std::optional<TDriveType> MemberOf(uint32_t type) {
    switch (type) {
        case platform::drive::Unknown: return drtUnknown;
        case platform::drive::Removable: return drtRemovable;
        case platform::drive::Fixed: return drtFixed;
        case platform::drive::Remote: return drtRemote;
        case platform::drive::CdRom: return drtCDRom;
        case platform::drive::RamDisk: return drtRamDisk;
        default: return std::nullopt;
    }
}

// Drives whose roots are not read when the tree is filled get a placeholder
// instead of a probe: removable, CD-ROM, unknown and rootless ones.
bool GetsPlaceholder(uint32_t type) { return type < platform::drive::Fixed || type == platform::drive::CdRom; }

}  // namespace

uint32_t TDirTree::DriveMask() {
    uint32_t mask = drives_.LogicalDrives() & 0x3FFFFFFu;
    for (int i = 0; i < 26; ++i) {
        if (!(mask & (1u << i))) continue;
        auto member = MemberOf(drives_.DriveType(RootOf(i)));
        if (member && !(driveTypes_ & Bit(*member))) mask &= ~(1u << i);
    }
    return mask;
}

std::string TDirTree::DriveCaption(char letter, int32_t& serial) {
    char upper = base::AnsiUpperChar(letter);
    std::string root = std::string(1, upper) + ":\\";
    std::string caption;
    if (auto volume = drives_.Volume(root)) {
        caption = volume->Label + " (" + upper + ":)";
        serial = int32_t(volume->Serial);
    } else {
        caption = std::string("(") + upper + ":)";
        serial = -1;
    }
    uint32_t type = drives_.DriveType(root);
    if (type == platform::drive::Removable || type == platform::drive::Remote) caption = drives_.DisplayName(root);
    if (answers_.Waiting(upper)) caption = std::string("(") + upper + ":) " + WaitingCaption;
    if (int index = LetterIndex(upper); index >= 0) VolumeSerials[size_t(index)] = serial;
    return caption;
}

int32_t TDirTree::VolumeSerial(char letter) {
    auto volume = drives_.Volume(std::string(1, base::AnsiUpperChar(letter)) + ":\\");
    return volume ? int32_t(volume->Serial) : -1;
}

void TDirTree::DescribeDriveNode(ui::TreeNode& node, const std::string& root, void* data) {
    int icon = drives_.IconIndex(root, false);
    if (drives_.DriveType(root) == platform::drive::Removable) {
        node.SetText(drives_.DisplayName(root));
    } else {
        int32_t serial = 0;
        node.SetText(DriveCaption(root[0], serial));
    }
    Attach(node, root, data);
    SetNodeIcons(node, icon);
}

ui::TreeNode& TDirTree::AddDriveNode(const std::string& root, void* data) {
    ui::TreeNode& node = AddChild(nullptr, "");
    DescribeDriveNode(node, root, data);
    return node;
}

// In letter order among the root nodes.
ui::TreeNode& TDirTree::InsertDriveNode(const std::string& root, void* data) {
    std::string wanted = std::string(1, base::AnsiUpperChar(root[0])) + ":\\";
    ui::TreeNode* before = GetFirstNode();
    while (before && EntryOf(before) && EntryOf(before)->Path <= wanted) before = before->GetNextSibling();
    if (before && !EntryOf(before)) before = nullptr;
    ui::TreeNode& node = InsertTopLevel(before, "");
    DescribeDriveNode(node, wanted, data);
    return node;
}

void TDirTree::FillDriveChildren(ui::TreeNode& node, const std::string& root) {
    if (FastLoad || GetsPlaceholder(drives_.DriveType(root))) AddChild(&node, "");
    else ProbeSubfolders(node);
}

void TDirTree::FillDrives() {
    if (!loaded_) return;
    ui::ScreenCursorScope hourglass(App(), ui::crHourGlass);
    DriveRefill refill(*this, [this] {
        if (Selected()) MakeVisible(*Selected());
    });
    ClearNodes();
    // No messages are let through: a drive that does not answer at once is
    // asked on a worker (DriveAnswers), so the fill is short, and input
    // meant for the window that makes this tree (or a dialog's owner) stays
    // queued for it instead of running in the middle of the fill.
    KnownDrives = DriveMask();
    for (int i = 0; i < 26; ++i) {
        if (!(KnownDrives & (1u << i))) continue;
        std::string root = RootOf(i);
        if (!DirAccepted(root)) continue;
        FillDriveChildren(AddDriveNode(root, nullptr), root);
    }
}

bool TDirTree::RefreshDrives() {
    bool changed = false;
    {
        DriveRefill refill(*this, [this] { Repaint(); });
        uint32_t mask = DriveMask();
        for (int i = 0; i < 26; ++i) {
            if (!(KnownDrives & ~mask & (1u << i))) continue;
            if (ui::TreeNode* node = FindNodeByPath(RootOf(i))) {
                Delete(*node);
                changed = true;
            }
        }
        for (int i = 0; i < 26; ++i) {
            if (!(mask & ~KnownDrives & (1u << i))) continue;
            FillDriveChildren(InsertDriveNode(RootOf(i), nullptr), RootOf(i));
            changed = true;
        }
        KnownDrives = mask;
    }
    if (changed) Change(Selected());
    return changed;
}

void TDirTree::SetDriveTypes(TDriveTypes types) {
    if (types == driveTypes_) return;
    driveTypes_ = types;
    if (loaded_) RefreshDrives();
}

void TDirTree::DeviceChanged() {
    {
        ChangeLocked lock(*this);
        if (!RefreshDrives()) MediaCheck();
    }
    Change(Selected());
}

// A drive that answered late: drives whose type was not known may come or
// go; the drive's node is described again and its folders looked for,
// once every question it was asked has been answered (each answer it gave
// late is kept, so describing it again asks it nothing it already told).
void TDirTree::DriveAnswered(char letter) {
    if (destroying_ || !loaded_ || answers_.Waiting(letter)) return;
    {
        ChangeLocked lock(*this);
        RefreshDrives();
        if (letter != '\\') {
            std::string root = std::string(1, letter) + ":\\";
            if (ui::TreeNode* node = FindNodeByPath(root)) {
                Updating updating(*this);
                DeleteChildren(*node);
                auto* entry = static_cast<TDirEntry*>(node->Data);
                void* data = entry->Data;
                delete entry;
                node->Data = nullptr;
                DescribeDriveNode(*node, root, data);
                FillDriveChildren(*node, root);
            }
        }
    }
    if (OnDriveAnswered) OnDriveAnswered(*this, letter);
}

// After a device change that added or removed no drive: every drive whose
// volume was read before and now reads another serial (or none) had its
// medium exchanged; its node is read again. Drives never read (removable
// ones) are left to the check that selecting a node makes.
void TDirTree::MediaCheck() {
    for (int i = 0; i < 26; ++i) {
        if (!(KnownDrives & (1u << i)) || VolumeSerials[size_t(i)] == 0) continue;
        if (VolumeSerial(char('A' + i)) == VolumeSerials[size_t(i)]) continue;
        if (ui::TreeNode* node = FindNodeByPath(RootOf(i))) {
            ReloadNode(*node);
            int32_t serial = 0;
            node->SetText(DriveCaption(char('A' + i), serial));
            if (serial != -1) AddChild(node, "");
        }
    }
}

int TDirTree::ShareOverlayIndex(const ui::TreeNode& node) {
    const TDirEntry* entry = EntryOf(&node);
    return entry && drives_.IsShared(entry->Path) ? 0 : -1;
}

void TDirTree::SetShowShareOverlay(bool show) {
    if (show == showShareOverlay_) return;
    showShareOverlay_ = show;
    if (Empty()) return;
    if (show) {
        ApplyShareOverlays(GetFirstNode());
        return;
    }
    std::vector<ui::TreeNode*> pending{GetFirstNode()};
    while (!pending.empty()) {
        ui::TreeNode* node = pending.back();
        pending.pop_back();
        for (; node; node = node->GetNextSibling()) {
            node->SetOverlayIndex(-1);
            if (node->GetFirstChild()) pending.push_back(node->GetFirstChild());
        }
    }
}

// One level from `first`, stopping at the first placeholder; the children of
// nodes already read follow their parent.
void TDirTree::ApplyShareOverlays(ui::TreeNode* first) {
    for (ui::TreeNode* node = first; node && EntryOf(node); node = node->GetNextSibling()) {
        node->SetOverlayIndex(ShareOverlayIndex(*node));
        if (EntryOf(node)->SubdirsRead) ApplyShareOverlays(node->GetFirstChild());
    }
}

void TDirTree::FilesDropped(ui::Point at, const std::vector<std::string>& files, ui::ShiftState shift) {
    if (!AcceptDropFiles()) return;
    ui::TreeNode* node = GetHitTestInfoAt(at.X, at.Y).Node;
    if (!node) return;
    SetDropTarget(node);
    struct ClearTarget {
        TDirTree& tree;
        ~ClearTarget() { tree.SetDropTarget(nullptr); }
    } clear{*this};
    droppedFiles_ = files;
    if (droppedFiles_.empty()) return;
    const TDirEntry* entry = EntryOf(node);
    if (OnDropFiles)
        OnDropFiles(*this, at.X, at.Y, entry ? entry->Path : "", droppedFiles_,
                    shift & (ui::ssShift | ui::ssAlt | ui::ssCtrl));
}

}  // namespace dirtree
