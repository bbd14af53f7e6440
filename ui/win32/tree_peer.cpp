#include "ui/win32/tree_peer.h"

#include "base/errors.h"
#include "ui/win32/pictures.h"

namespace ui::win32 {

namespace {

// -1 asks the tree view for the image by callback; "no image" is I_IMAGENONE.
int ImageIndexOf(int index) { return index < 0 ? I_IMAGENONE : index; }

TreeHitPart PartOf(UINT flags) {
    if (flags & TVHT_ONITEMSTATEICON) return htOnStateIcon;
    if (flags & TVHT_ONITEMICON) return htOnIcon;
    if (flags & TVHT_ONITEMLABEL) return htOnItem;
    if (flags & TVHT_ONITEMBUTTON) return htOnButton;
    if (flags & TVHT_ONITEMINDENT) return htOnIndent;
    if (flags & TVHT_ONITEMRIGHT) return htOnRight;
    return htNowhere;
}

}  // namespace

TreePeer::TreePeer(Context& context, TreeView& tree) : WindowPeer(context, tree), tree_(tree) {
    CreateChild(WS_EX_CLIENTEDGE);
    UpdateKind(Property::Appearance);
    UpdateKind(Property::Images);
}

DWORD TreePeer::KindStyle() const {
    return TVS_HASLINES | TVS_HASBUTTONS | (tree_.ShowRoot() ? TVS_LINESATROOT : 0) |
           (tree_.ReadOnly() ? 0 : TVS_EDITLABELS) | (tree_.HideSelection() ? 0 : TVS_SHOWSELALWAYS) |
           (suspended_ ? TVS_NOSCROLL : 0);
}

void TreePeer::UpdateKind(Property what) {
    if (what == Property::Appearance) {
        SendMessageA(window_, TVM_SETINDENT, WPARAM(ShownDpi().Scale(tree_.Indent())), 0);
        DragAcceptFiles(window_, tree_.AcceptFiles());
    }
    if (what == Property::Images) ApplyImages();
}

// The system's small icon list belongs to the shell: the tree only borrows it.
void TreePeer::ApplyImages() {
    HIMAGELIST normal = nullptr;
    if (tree_.SystemImages()) {
        char windows[MAX_PATH + 1] = {};
        GetWindowsDirectoryA(windows, MAX_PATH);
        SHFILEINFOA info{};
        normal = reinterpret_cast<HIMAGELIST>(
            SHGetFileInfoA(windows, 0, &info, sizeof info, SHGFI_SYSICONINDEX | SHGFI_SMALLICON));
        images_ = nullptr;
    } else {
        images_ = tree_.Images() ? ImageListOf(*tree_.Images(), ShownDpi()) : nullptr;
        normal = images_.get();
    }
    stateImages_ = tree_.StateImages() ? ImageListOf(*tree_.StateImages(), ShownDpi()) : nullptr;
    SendMessageA(window_, TVM_SETIMAGELIST, TVSIL_NORMAL, LPARAM(normal));
    SendMessageA(window_, TVM_SETIMAGELIST, TVSIL_STATE, LPARAM(stateImages_.get()));
}

HTREEITEM TreePeer::ItemOf(const TreeNode* node) const {
    auto found = items_.find(node);
    return found == items_.end() ? nullptr : found->second;
}

void TreePeer::Describe(const TreeNode& node, TVITEMA& item) const {
    item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_STATE;
    item.pszText = const_cast<char*>(node.Text().c_str());
    item.lParam = reinterpret_cast<LPARAM>(&node);
    item.iImage = ImageIndexOf(node.ImageIndex());
    item.iSelectedImage = ImageIndexOf(node.SelectedIndex());
    item.state = INDEXTOSTATEIMAGEMASK(node.HasStateImage() ? node.StateIndex() : 0) |
                 INDEXTOOVERLAYMASK(node.OverlayIndex() < 0 ? 0 : node.OverlayIndex() + 1);
    item.stateMask = TVIS_STATEIMAGEMASK | TVIS_OVERLAYMASK;
    // The window asks (TVN_GETDISPINFO) whenever it needs to know.
    if (node.ChildrenPending()) {
        item.mask |= TVIF_CHILDREN;
        item.cChildren = I_CHILDRENCALLBACK;
    }
}

// The tree view looks up every item handle it is given in a list of all
// its items: a node added last among its siblings is placed by TVI_LAST, so
// that the usual appending costs one such search (its parent's), not two.
void TreePeer::NodeAdded(TreeNode& node) {
    TVINSERTSTRUCTA insert{};
    insert.hParent = node.Parent() ? ItemOf(node.Parent()) : TVI_ROOT;
    if (!node.GetNextSibling()) {
        insert.hInsertAfter = TVI_LAST;
    } else if (node.Index() == 0) {
        insert.hInsertAfter = TVI_FIRST;
    } else {
        int before = node.Index() - 1;
        TreeNode& previous = node.Parent() ? node.Parent()->Item(before) : tree_.TopLevelItem(before);
        insert.hInsertAfter = ItemOf(&previous);
    }
    Describe(node, insert.item);
    Quiet quiet(*this);
    auto item = reinterpret_cast<HTREEITEM>(SendMessageA(window_, TVM_INSERTITEMA, 0, LPARAM(&insert)));
    if (!item) throw base::Exception("Cannot add the node \"" + node.Text() + "\" to a tree view.");
    items_[&node] = item;
}

void TreePeer::NodeChanged(TreeNode& node) {
    TVITEMA item{};
    Describe(node, item);
    item.hItem = ItemOf(&node);
    item.mask |= TVIF_HANDLE;
    SendMessageA(window_, TVM_SETITEMA, 0, LPARAM(&item));
}

namespace {

// Whether every ancestor of the node is open, so that the node is in the
// list the tree view shows.
bool InShownList(const TreeNode& node) {
    for (const TreeNode* parent = node.Parent(); parent; parent = parent->Parent())
        if (!parent->Expanded()) return false;
    return true;
}

}  // namespace

// TVM_EXPAND lays out every shown item below the node again, which for a
// node inside a closed one is work for nothing, and for thousands of such
// nodes takes seconds: a hidden node only takes the state, which the tree
// view follows when its parent opens. While drawing is suspended a shown
// node that opens takes only the state too: turning redraw on again lays
// out the whole tree once. A shown node that closes goes through TVM_EXPAND
// all the same, which marks the items below it as no longer shown.
void TreePeer::NodeExpansionChanged(TreeNode& node) {
    Quiet quiet(*this);
    if (InShownList(node)) {
        if (!(suspended_ && node.Expanded())) {
            CatchUpLayout();
            SendMessageA(window_, TVM_EXPAND, node.Expanded() ? TVE_EXPAND : TVE_COLLAPSE, LPARAM(ItemOf(&node)));
            return;
        }
        layoutBehind_ = true;
    }
    TVITEMA item{};
    item.mask = TVIF_STATE | TVIF_HANDLE;
    item.hItem = ItemOf(&node);
    item.state = node.Expanded() ? TVIS_EXPANDED : 0;
    item.stateMask = TVIS_EXPANDED;
    SendMessageA(window_, TVM_SETITEMA, 0, LPARAM(&item));
}

// Redraw turned on and off again: the tree view lays out what the nodes
// opened meanwhile show, before anything that needs the items' places
// (making one visible, selecting, closing or deleting a shown one).
void TreePeer::CatchUpLayout() {
    if (!layoutBehind_) return;
    layoutBehind_ = false;
    SendMessageA(window_, WM_SETREDRAW, TRUE, 0);
    SendMessageA(window_, WM_SETREDRAW, FALSE, 0);
}

void TreePeer::SelectionChanged(TreeNode* node) {
    Quiet quiet(*this);
    CatchUpLayout();
    SendMessageA(window_, TVM_SELECTITEM, TVGN_CARET, LPARAM(node ? ItemOf(node) : nullptr));
}

void TreePeer::NodesCleared() {
    Quiet quiet(*this);
    SendMessageA(window_, TVM_DELETEITEM, 0, LPARAM(TVI_ROOT));
    items_.clear();
}

// While suspended the tree view also keeps its scroll bars as they are
// (TVS_NOSCROLL): otherwise every opening or closing sets them again, each
// time with a round of calls to the window system. Taking the style off
// afterwards sets them once.
void TreePeer::DrawingSuspended(bool suspended) {
    suspended_ = suspended;
    layoutBehind_ = false;
    if (suspended) {
        SendMessageA(window_, WM_SETREDRAW, FALSE, 0);
        ApplyStyle();
        return;
    }
    SendMessageA(window_, WM_SETREDRAW, TRUE, 0);
    ApplyStyle();
    InvalidateRect(window_, nullptr, TRUE);
}

void TreePeer::Forget(const TreeNode& node) {
    for (TreeNode* child = node.GetFirstChild(); child; child = child->GetNextSibling()) Forget(*child);
    items_.erase(&node);
}

void TreePeer::NodeDeleting(TreeNode& node) {
    HTREEITEM item = ItemOf(&node);
    Forget(node);
    Quiet quiet(*this);
    CatchUpLayout();
    if (item) SendMessageA(window_, TVM_DELETEITEM, 0, LPARAM(item));
}

void TreePeer::EnsureVisible(TreeNode& node) {
    Quiet quiet(*this);
    CatchUpLayout();
    SendMessageA(window_, TVM_ENSUREVISIBLE, 0, LPARAM(ItemOf(&node)));
}

void TreePeer::DropTargetChanged(TreeNode* node) {
    Quiet quiet(*this);
    SendMessageA(window_, TVM_SELECTITEM, TVGN_DROPHILITE, LPARAM(node ? ItemOf(node) : nullptr));
}

LRESULT TreePeer::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DROPFILES) {
        FilesDropped(reinterpret_cast<HDROP>(wParam));
        return 0;
    }
    return WindowPeer::HandleMessage(message, wParam, lParam);
}

// The names are read and the drop released before the tree hears of it.
void TreePeer::FilesDropped(HDROP drop) {
    POINT at{};
    bool inside = DragQueryPoint(drop, &at);
    std::vector<std::string> files;
    UINT count = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        char name[MAX_PATH + 1] = {};
        DragQueryFileA(drop, i, name, MAX_PATH);
        files.push_back(name);
    }
    DragFinish(drop);
    if (inside && !files.empty()) tree_.FilesDropped(ShownDpi().Unscale(Point{at.x, at.y}), files, CurrentShift());
}

TreeHit TreePeer::HitTest(Point at) const {
    TVHITTESTINFO info{};
    Point shown = ShownDpi().Scale(at);
    info.pt = {shown.X, shown.Y};
    auto item = reinterpret_cast<HTREEITEM>(SendMessageA(window_, TVM_HITTEST, 0, LPARAM(&info)));
    if (!item) return {nullptr, PartOf(info.flags)};
    TVITEMA described{};
    described.mask = TVIF_PARAM | TVIF_HANDLE;
    described.hItem = item;
    SendMessageA(window_, TVM_GETITEMA, 0, LPARAM(&described));
    return {reinterpret_cast<TreeNode*>(described.lParam), PartOf(info.flags)};
}

// Whether a node whose children were left open has any. The window asks
// while drawing the node or before expanding it; the answer is due even
// while the peer changes the window itself, but the tree is asked to decide
// only outside such a change.
void TreePeer::AnswerChildren(NMTVDISPINFOA& info) {
    auto* node = reinterpret_cast<TreeNode*>(info.item.lParam);
    if (!node || !(info.item.mask & TVIF_CHILDREN)) return;
    info.item.cChildren = 1;  // should deciding fail
    if (!IsQuiet()) tree_.SettleChildren(*node);
    info.item.cChildren = node->ChildrenPending() || node->Count() > 0 ? 1 : 0;
}

LRESULT TreePeer::Notify(NMHDR& header) {
    // The two layouts differ only in the text pointers' type.
    if (header.code == TVN_GETDISPINFOA || header.code == TVN_GETDISPINFOW) {
        AnswerChildren(reinterpret_cast<NMTVDISPINFOA&>(header));
        return 0;
    }
    if (IsQuiet()) return 0;
    auto& change = reinterpret_cast<NMTREEVIEWA&>(header);
    switch (header.code) {
        case TVN_ITEMEXPANDINGA:
        case TVN_ITEMEXPANDINGW:
            if (auto* node = reinterpret_cast<TreeNode*>(change.itemNew.lParam))
                if ((change.action & TVE_EXPAND) && !tree_.ExpandingByUser(*node)) return TRUE;
            break;
        case TVN_SELCHANGEDA:
        case TVN_SELCHANGEDW: tree_.SelectedByUser(reinterpret_cast<TreeNode*>(change.itemNew.lParam)); break;
        case TVN_ITEMEXPANDEDA:
        case TVN_ITEMEXPANDEDW:
            if (auto* node = reinterpret_cast<TreeNode*>(change.itemNew.lParam))
                node->ExpandedByUser(change.action == TVE_EXPAND);
            break;
        default: break;
    }
    return 0;
}

}  // namespace ui::win32
