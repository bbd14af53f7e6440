// Nodes whose children are left open: the tree is asked about a node only
// when the window draws it or is about to expand it, so a tree of many such
// nodes decides only the few on screen.
#include <gtest/gtest.h>

#include <vector>

#include "tests/unit/ui/headless_fixture.h"
#include "ui/headless/tree_geometry.h"

namespace {

using ui::headless::kTreeRowHeight;

// Gives a node one child when its text ends in "+", none otherwise, and
// records whom it was asked about.
class DecidingTree : public ui::TreeView {
public:
    using TreeView::TreeView;
    std::vector<std::string> asked;

    void ChildrenWanted(ui::TreeNode& node) override {
        asked.push_back(node.Text());
        if (node.Text().back() == '+') AddChild(&node, node.Text() + " child");
    }
};

class PendingTree : public test_support::HeadlessUi {
protected:
    DecidingTree& tree = form.Add<DecidingTree>();

    void SetUp() override {
        HeadlessUi::SetUp();
        tree.SetBounds(0, 0, 200, 10 * kTreeRowHeight);
    }
    ui::TreeNode& AddPending(ui::TreeNode* parent, const std::string& text) {
        return tree.AddPendingChild(parent, text, -1, -1);
    }
    int RowOf(int row) const { return row * kTreeRowHeight + kTreeRowHeight / 2; }
};

TEST_F(PendingTree, APendingNodeShowsAnExpandButtonUntilItIsDecided) {
    ui::TreeNode& none = AddPending(nullptr, "none");
    ui::TreeNode& some = AddPending(nullptr, "some+");
    EXPECT_TRUE(none.ChildrenPending());
    EXPECT_EQ(tree.GetHitTestInfoAt(5, RowOf(0)).Part, ui::htOnButton);
    EXPECT_TRUE(tree.asked.empty());  // adding a node decides nothing

    app.ProcessPaintMessages();
    EXPECT_EQ(tree.asked, (std::vector<std::string>{"none", "some+"}));
    EXPECT_FALSE(none.ChildrenPending());
    EXPECT_EQ(tree.GetHitTestInfoAt(5, RowOf(0)).Part, ui::htOnIndent);  // no children: no button
    EXPECT_EQ(some.Count(), 1);
    EXPECT_EQ(tree.GetHitTestInfoAt(5, RowOf(1)).Part, ui::htOnButton);

    app.ProcessPaintMessages();
    EXPECT_EQ(tree.asked.size(), 2u);  // each node is asked once
}

TEST_F(PendingTree, DrawingDecidesOnlyTheNodesOnScreen) {
    for (int i = 0; i < 50; ++i) AddPending(nullptr, "node " + std::to_string(i));
    app.ProcessPaintMessages();
    ASSERT_EQ(tree.asked.size(), 10u);  // ten rows fit into the tree
    EXPECT_EQ(tree.asked.front(), "node 0");
    EXPECT_EQ(tree.asked.back(), "node 9");
    EXPECT_TRUE(tree.TopLevelItem(10).ChildrenPending());
    EXPECT_TRUE(tree.TopLevelItem(49).ChildrenPending());
}

TEST_F(PendingTree, ExpandingAPendingNodeDecidesItFirst) {
    ui::TreeNode& top = tree.AddChild(nullptr, "top");
    ui::TreeNode& byProgram = AddPending(&top, "by program+");
    ui::TreeNode& byUser = AddPending(&top, "by user+");
    ui::TreeNode& empty = AddPending(&top, "empty");
    top.Expand(false);  // closed until now: nothing of it was drawn

    byProgram.Expand(false);
    EXPECT_TRUE(byProgram.Expanded());
    EXPECT_EQ(tree.asked.front(), "by program+");

    tree.asked.clear();
    sim.ExpandNode(tree, empty);  // its button, clicked before it was drawn
    EXPECT_EQ(tree.asked.front(), "empty");
    EXPECT_FALSE(empty.Expanded());

    sim.ExpandNode(tree, byUser);
    EXPECT_TRUE(byUser.Expanded());
    EXPECT_EQ(byUser.GetFirstChild()->Text(), "by user+ child");
}

}  // namespace
