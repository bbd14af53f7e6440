/*
 * Holds the nodes in nested vectors of owning pointers, on which both the program and the window
 * act. A change by the program is stored first and then, where the window must know, told to the
 * peer if there is one; SelectedByUser and ExpandedByUser store what the window has already done
 * and do not tell it back. Removal differs: the peer hears of it while the nodes still exist. Each
 * node stores its place among its siblings, so Insert and Delete must renumber those that follow.
 */
#include "ui/tree_view.h"

#include "base/errors.h"
#include "ui/form.h"

namespace ui {

// The answer of a peer that does not override this: no node, htNowhere.
TreeHit Peer::HitTest(Point) const { return {}; }

TreeNode::TreeNode(TreeView& owner, TreeNode* parent, std::string text)
    : owner_(owner), parent_(parent), text_(std::move(text)) {}

int TreeNode::Level() const {
    int level = 0;
    for (TreeNode* p = parent_; p; p = p->parent_) ++level;
    return level;
}

TreeNode& TreeNode::Item(int index) const {
    if (index < 0 || index >= Count()) throw base::EListError(index);
    return *children_[size_t(index)];
}

TreeNode* TreeNode::GetFirstChild() const { return children_.empty() ? nullptr : children_.front().get(); }

TreeNode* TreeNode::GetNextSibling() const {
    // A top-level node has no parent; its siblings are the tree's roots.
    const auto& siblings = parent_ ? parent_->children_ : owner_.roots_;
    return index_ + 1 < siblings.size() ? siblings[index_ + 1].get() : nullptr;
}

void TreeNode::SetText(std::string text) {
    text_ = std::move(text);
    if (owner_.GetPeer()) owner_.GetPeer()->NodeChanged(*this);
}

void TreeNode::SetImageIndex(int index) {
    imageIndex_ = index;
    if (owner_.GetPeer()) owner_.GetPeer()->NodeChanged(*this);
}

void TreeNode::SetSelectedIndex(int index) {
    selectedIndex_ = index;
    if (owner_.GetPeer()) owner_.GetPeer()->NodeChanged(*this);
}

void TreeNode::SetStateIndex(int index) {
    if (index == stateIndex_) return;
    stateIndex_ = index;
    if (owner_.GetPeer()) owner_.GetPeer()->NodeChanged(*this);
}

void TreeNode::SetOverlayIndex(int index) {
    if (index == overlayIndex_) return;
    overlayIndex_ = index;
    if (owner_.GetPeer()) owner_.GetPeer()->NodeChanged(*this);
}

// A window asks about a pending node from then on and takes the answer from
// its children: only becoming pending concerns it.
void TreeNode::SetChildrenPending(bool pending) {
    if (pending == childrenPending_) return;
    childrenPending_ = pending;
    if (pending && owner_.GetPeer()) owner_.GetPeer()->NodeChanged(*this);
}

void TreeNode::Expand(bool recurse) { SetExpanded(true, recurse); }
void TreeNode::Collapse(bool recurse) { SetExpanded(false, recurse); }

// A tree view window lays out again what is shown below a node that opens
// or closes. Opening the children before their parent, and closing the
// parent before its children, keeps that work to nodes still hidden.
void TreeNode::SetExpanded(bool expanded, bool recurse) {
    // Settling comes first because ChildrenWanted may add the very children that the tests below
    // look for.
    if (expanded) owner_.SettleChildren(*this);
    // A refusal also ends the recursion, so nothing below this node is opened. A node that is
    // already open is not asked again, but with recurse its children still are.
    if (expanded && !Expanded() && !children_.empty() && !owner_.CanExpand(*this)) return;
    if (recurse && expanded)
        for (auto& child : children_) child->SetExpanded(true, true);
    // The children are tested again because CanExpand may have removed them; a node left without
    // any is not marked as expanded.
    if (!children_.empty() && expanded_ != expanded) {
        expanded_ = expanded;
        if (owner_.GetPeer()) owner_.GetPeer()->NodeExpansionChanged(*this);
    }
    if (recurse && !expanded)
        for (auto& child : children_) child->SetExpanded(false, true);
}

TreeView::TreeView(Form& owner) : Control(owner, ControlKind::TreeView, {121, 97}) { CreatePeer(); }

TreeView::~TreeView() { selected_ = nullptr; }

TreeNode& TreeView::AddChild(TreeNode* parent, std::string text) { return AddChild(parent, std::move(text), -1, -1); }

TreeNode& TreeView::AddChild(TreeNode* parent, std::string text, int imageIndex, int selectedIndex, int stateIndex) {
    return Insert(parent, SiblingsOf(parent).size(), std::move(text), imageIndex, selectedIndex, stateIndex);
}

TreeNode& TreeView::AddPendingChild(TreeNode* parent, std::string text, int imageIndex, int selectedIndex) {
    return Insert(parent, SiblingsOf(parent).size(), std::move(text), imageIndex, selectedIndex, -1, true);
}

TreeNode& TreeView::InsertTopLevel(TreeNode* before, std::string text) {
    // The index of `before` is used as a place in roots_, so `before` must itself be a top-level
    // node.
    return Insert(nullptr, before ? before->index_ : roots_.size(), std::move(text), -1, -1, -1);
}

TreeNode& TreeView::Insert(TreeNode* parent, size_t index, std::string text, int imageIndex, int selectedIndex,
                           int stateIndex, bool childrenPending) {
    auto& siblings = SiblingsOf(parent);
    auto node = std::make_unique<TreeNode>(*this, parent, std::move(text));
    // Set directly and not through the setters, which would tell the peer about a node it has not
    // been given yet.
    node->imageIndex_ = imageIndex;
    node->selectedIndex_ = selectedIndex;
    node->stateIndex_ = stateIndex;
    node->childrenPending_ = childrenPending;
    TreeNode& added = *node;
    siblings.insert(siblings.begin() + ptrdiff_t(index), std::move(node));
    // Inserting at 1 among three nodes gives the new one index 1 and the two after it 2 and 3.
    // This precedes NodeAdded so that the peer finds the node at its final place.
    for (size_t i = index; i < siblings.size(); ++i) siblings[i]->index_ = i;
    if (GetPeer()) GetPeer()->NodeAdded(added);
    return added;
}

// Deletion for the node's children first, then for the node.
void TreeView::Announce(TreeNode& node) {
    for (auto& child : node.children_) Announce(*child);
    Deletion(node);
}

void TreeView::ForgetSelectionIn(TreeNode& node) {
    // Walks up from the selected node: meeting `node` on the way means that the selection is in
    // the subtree about to go. The drop target is checked the same way.
    for (TreeNode* n = selected_; n; n = n->parent_)
        if (n == &node) selected_ = nullptr;
    for (TreeNode* n = dropTarget_; n; n = n->parent_)
        if (n == &node) dropTarget_ = nullptr;
}

void TreeView::Delete(TreeNode& node) {
    // Deletion runs while the subtree is still whole and linked in, so a handler can read the
    // node's text, parent and Data.
    Announce(node);
    TreeNode* wasSelected = selected_;
    // Both pointers are cleared before the peer is told, so neither refers to a doomed node while
    // the peer works.
    ForgetSelectionIn(node);
    if (GetPeer()) GetPeer()->NodeDeleting(node);
    auto& siblings = SiblingsOf(node.parent_);
    // Read before the erase, which destroys the node and all below it; `node` must not be touched
    // afterwards.
    size_t index = node.index_;
    siblings.erase(siblings.begin() + ptrdiff_t(index));
    for (size_t i = index; i < siblings.size(); ++i) siblings[i]->index_ = i;
    // Runs once the node is gone. If the peer reports another node through SelectedByUser while
    // deleting, that call has run Change already and selected_ is set, so nothing is added here.
    if (wasSelected && !selected_) Change(nullptr);
}

// Taking the last child each time leaves no later sibling to renumber.
void TreeView::DeleteChildren(TreeNode& node) {
    while (!node.children_.empty()) Delete(*node.children_.back());
}

void TreeView::Clear() {
    // Does the work of Delete for all nodes at once: each still passes through Deletion, but the
    // peer gets a single NodesCleared, and Change runs at most once, when the tree is already
    // empty.
    for (auto& root : roots_) Announce(*root);
    bool hadSelection = selected_ != nullptr;
    selected_ = nullptr;
    dropTarget_ = nullptr;
    if (GetPeer()) GetPeer()->NodesCleared();
    roots_.clear();
    if (hadSelection) Change(nullptr);
}

TreeNode& TreeView::TopLevelItem(int index) const {
    if (index < 0 || index >= TopLevelCount()) throw base::EListError(index);
    return *roots_[size_t(index)];
}

void TreeView::SetSelected(TreeNode* node) {
    if (node == selected_) return;
    // Stored before the peer is told, so that a peer reporting the same node back through
    // SelectedByUser finds it selected and Change does not run twice.
    selected_ = node;
    if (GetPeer()) GetPeer()->SelectionChanged(node);
    Change(node);
}

bool TreeView::ExpandingByUser(TreeNode& node) {
    SettleChildren(node);
    return CanExpand(node);
}

void TreeView::SettleChildren(TreeNode& node) {
    if (!node.ChildrenPending()) return;
    // Cleared before asking, so that a ChildrenWanted that expands the node or settles it again
    // does not call itself without end.
    node.SetChildrenPending(false);
    ChildrenWanted(node);
}

void TreeView::MakeVisible(TreeNode& node) {
    std::vector<TreeNode*> ancestors;
    // Collected from the nearest ancestor up but opened from the top down: for a node at root > a
    // > b, the list is {a, root} and root opens first. An ancestor may refuse in CanExpand and
    // then stays closed.
    for (TreeNode* p = node.parent_; p; p = p->parent_) ancestors.push_back(p);
    for (auto it = ancestors.rbegin(); it != ancestors.rend(); ++it) (*it)->Expand(false);
    if (GetPeer()) GetPeer()->EnsureVisible(node);
}

void TreeView::SetDropTarget(TreeNode* node) {
    if (node == dropTarget_) return;
    dropTarget_ = node;
    if (GetPeer()) GetPeer()->DropTargetChanged(node);
}

void TreeView::SetSystemImages(bool system) {
    if (system == systemImages_) return;
    systemImages_ = system;
    Changed(Property::Images);
}

void TreeView::SetAcceptFiles(bool accept) {
    if (accept == acceptFiles_) return;
    acceptFiles_ = accept;
    Changed(Property::Appearance);
}

void TreeView::SelectedByUser(TreeNode* node) {
    if (node == selected_) return;
    selected_ = node;
    Change(node);
}

void TreeView::FullExpand() {
    for (auto& root : roots_) root->Expand(true);
}

// From the last node up, so that what follows a closing node is closed.
void TreeView::FullCollapse() {
    for (auto root = roots_.rbegin(); root != roots_.rend(); ++root) (*root)->Collapse(true);
}

void TreeView::BeginUpdate() {
    // Calls nest, and only the outermost pair reaches the peer: after two BeginUpdate and one
    // EndUpdate, drawing is still suspended.
    if (updateDepth_++ == 0 && GetPeer()) GetPeer()->DrawingSuspended(true);
}

void TreeView::EndUpdate() {
    // A surplus EndUpdate is ignored, which keeps the depth from going below zero.
    if (updateDepth_ == 0) return;
    if (--updateDepth_ == 0 && GetPeer()) GetPeer()->DrawingSuspended(false);
}

TreeHit TreeView::GetHitTestInfoAt(int x, int y) const { return GetPeer() ? GetPeer()->HitTest({x, y}) : TreeHit{}; }

void TreeView::SetShowRoot(bool show) {
    if (show == showRoot_) return;
    showRoot_ = show;
    Changed(Property::Appearance);
}

void TreeView::SetIndent(int indent) {
    if (indent == indent_) return;
    indent_ = indent;
    Changed(Property::Appearance);
}

void TreeView::SetHideSelection(bool hide) {
    if (hide == hideSelection_) return;
    hideSelection_ = hide;
    Changed(Property::Appearance);
}

void TreeView::SetReadOnly(bool readOnly) {
    if (readOnly == readOnly_) return;
    readOnly_ = readOnly;
    Changed(Property::Appearance);
}

void TreeView::SetImages(std::shared_ptr<const ImageList> images) {
    images_ = std::move(images);
    Changed(Property::Images);
}

void TreeView::SetStateImages(std::shared_ptr<const ImageList> images) {
    stateImages_ = std::move(images);
    Changed(Property::Images);
}

void TreeView::Change(TreeNode* node) {
    if (OnChange) OnChange(*this, node);
}

}  // namespace ui
