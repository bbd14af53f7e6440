// A tree view window: its items mirror the tree's nodes (each item carries
// its node), and the user's selections and expansions go back to the nodes.
#pragma once
#include <unordered_map>

#include "ui/tree_view.h"
#include "ui/win32/gdi.h"
#include "ui/win32/window_peer.h"

namespace ui::win32 {

class TreePeer : public WindowPeer {
public:
    TreePeer(Context& context, TreeView& tree);

    void NodeAdded(TreeNode& node) override;
    void NodeChanged(TreeNode& node) override;
    void NodeExpansionChanged(TreeNode& node) override;
    void SelectionChanged(TreeNode* node) override;
    void NodesCleared() override;
    void DrawingSuspended(bool suspended) override;
    void NodeDeleting(TreeNode& node) override;
    void EnsureVisible(TreeNode& node) override;
    void DropTargetChanged(TreeNode* node) override;
    TreeHit HitTest(Point at) const override;
    LRESULT Notify(NMHDR& header) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    DWORD KindStyle() const override;
    void UpdateKind(Property what) override;

private:
    HTREEITEM ItemOf(const TreeNode* node) const;
    void Describe(const TreeNode& node, TVITEMA& item) const;
    void Forget(const TreeNode& node);
    void FilesDropped(HDROP drop);
    void AnswerChildren(NMTVDISPINFOA& info);
    void ApplyImages();
    void CatchUpLayout();

    TreeView& tree_;
    std::unordered_map<const TreeNode*, HTREEITEM> items_;
    UniqueImageList images_;
    UniqueImageList stateImages_;
    bool suspended_ = false;
    // Nodes opened while suspended that the tree view has not laid out yet.
    bool layoutBehind_ = false;
};

}  // namespace ui::win32
