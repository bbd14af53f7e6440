#include "ui/headless/tree_geometry.h"

#include <vector>

#include "ui/headless/text_metric.h"

namespace ui::headless {

namespace {

struct Row {
    const TreeNode* Node;
    int Top;
};

// Lists a node and its later siblings, each followed by its expanded children. The rows collected
// so far give the position: with two already there, the next top is 2 * 16 = 32.
void CollectRows(const TreeNode* node, std::vector<Row>& rows) {
    for (; node; node = node->GetNextSibling()) {
        rows.push_back({node, int(rows.size()) * kTreeRowHeight});
        if (node->Expanded()) CollectRows(node->GetFirstChild(), rows);
    }
}

struct Parts {
    Rect Button, StateIcon, Icon, Item;
};

// Lays the parts out from left to right. At level 1 with ShowRoot and an indent of 20, the origin
// is (1 + 1) * 20 = 40 and the button spans 20 to 40.
Parts PartsOf(const TreeView& tree, const TreeNode& node, int top) {
    int origin = (node.Level() + (tree.ShowRoot() ? 1 : 0)) * tree.Indent();
    Parts parts;
    // Without ShowRoot a top-level node starts at 0, which leaves no room for a button on its
    // left.
    if ((node.Count() > 0 || node.ChildrenPending()) && (node.Level() > 0 || tree.ShowRoot()))
        parts.Button = {origin - tree.Indent(), top, tree.Indent(), kTreeRowHeight};
    int x = origin;
    if (tree.StateImages() && node.HasStateImage()) {
        parts.StateIcon = {x, top, tree.StateImages()->Width(), kTreeRowHeight};
        x = parts.StateIcon.Right();
    }
    // The icon column is taken whenever the tree has images, whereas a state image takes room only
    // on nodes that have one.
    if (tree.Images()) {
        parts.Icon = {x, top, tree.Images()->Width(), kTreeRowHeight};
        x = parts.Icon.Right();
    }
    parts.Item = {x, top, TextExtent(tree.Font(), node.Text()).Width + 4, kTreeRowHeight};
    return parts;
}

std::vector<Row> RowsOf(const TreeView& tree) {
    std::vector<Row> rows;
    CollectRows(tree.GetFirstNode(), rows);
    return rows;
}

}  // namespace

TreeHit TreeHitAt(const TreeView& tree, Point at) {
    if (at.Y < 0 || at.X < 0) return {};
    for (const Row& row : RowsOf(tree)) {
        // The lower edge is exclusive, so Y = 16 belongs to the second row.
        if (at.Y < row.Top || at.Y >= row.Top + kTreeRowHeight) continue;
        TreeNode* node = const_cast<TreeNode*>(row.Node);
        Parts parts = PartsOf(tree, *node, row.Top);
        if (parts.Button.Contains(at)) return {node, htOnButton};
        if (parts.StateIcon.Contains(at)) return {node, htOnStateIcon};
        if (parts.Icon.Contains(at)) return {node, htOnIcon};
        if (parts.Item.Contains(at)) return {node, htOnItem};
        return {node, at.X >= parts.Item.Right() ? htOnRight : htOnIndent};
    }
    return {};
}

Rect TreePartRect(const TreeView& tree, const TreeNode& node, TreeHitPart part) {
    for (const Row& row : RowsOf(tree)) {
        if (row.Node != &node) continue;
        Parts parts = PartsOf(tree, node, row.Top);
        switch (part) {
            case htOnButton: return parts.Button;
            case htOnStateIcon: return parts.StateIcon;
            case htOnIcon: return parts.Icon;
            case htOnItem: return parts.Item;
            default: return {};
        }
    }
    return {};
}

std::vector<TreeNode*> NodesOnScreen(const TreeView& tree) {
    std::vector<TreeNode*> nodes;
    for (const Row& row : RowsOf(tree)) {
        // Tops only increase, so the first row below the edge ends the search. A height of 40
        // yields the rows at 0, 16 and 32, the last cut off.
        if (row.Top >= tree.Height()) break;
        nodes.push_back(const_cast<TreeNode*>(row.Node));
    }
    return nodes;
}

}  // namespace ui::headless
