// Where the headless tree view draws its nodes: one row of 16 pixels per
// node whose ancestors are all expanded, from the top, without scrolling. A
// node's row starts at (level + 1 when ShowRoot) x Indent with its state
// image, then its node image, then its caption (text width + 4); to the left
// of it lies the expand button of a node with children (or with children
// pending), else indentation.
#pragma once
#include <vector>

#include "ui/tree_view.h"

namespace ui::headless {

inline constexpr int kTreeRowHeight = 16;

TreeHit TreeHitAt(const TreeView& tree, Point at);
// The part of a node's row, in the tree's client coordinates; empty when the
// node is not shown or has no such part.
Rect TreePartRect(const TreeView& tree, const TreeNode& node, TreeHitPart part);
// The nodes whose rows lie (at least partly) inside the tree's height, from the top.
std::vector<TreeNode*> NodesOnScreen(const TreeView& tree);

}  // namespace ui::headless
