// A tree with check-box state images: the wizard toggles a node when its
// state image is clicked, and keys it consumes go no further.
#include <gtest/gtest.h>

#include "tests/unit/ui/headless_fixture.h"
#include "ui/headless/tree_geometry.h"

namespace {

// Sets up a tree of three components whose state images act as check boxes, and plays clicks and
// keys against it. The mouse handler finds the node under the pointer, the key handler takes the
// selected one, and both hand it to Toggle. Toggle changes chosen and the node's state image
// together, so the two must agree after each action; image 2 means chosen and 1 not chosen.
class CheckTree : public test_support::HeadlessUi {
protected:
    ui::TreeView& tree = form.Add<ui::TreeView>();
    std::vector<bool> chosen{false, true, false};

    void SetUp() override {
        HeadlessUi::SetUp();
        // One list serves both as node and as state images; its six entries cover the indexes 0 to
        // 2 used below.
        auto images = std::make_shared<ui::ImageList>(16, 16);
        for (int i = 0; i < 6; ++i) images->Add(ui::Bitmap(16, 16, ui::Rgb(0, 0, uint8_t(i))));
        tree.SetImages(images);
        tree.SetStateImages(images);
        tree.SetShowRoot(false);
        tree.SetBounds(7, 7, 498, 182);
        for (size_t i = 0; i < chosen.size(); ++i) {
            ui::TreeNode& node = tree.AddChild(nullptr, "Component " + std::to_string(i));
            node.Data = &chosen;
            node.SetImageIndex(0);
            node.SetStateIndex(chosen[i] ? 2 : 1);
        }
        tree.OnMouseDown = [this](ui::Control&, ui::MouseButton, ui::ShiftState, int x, int y) {
            ui::TreeHit hit = tree.GetHitTestInfoAt(x, y);
            // The part is tested first, because a point beside the nodes need not have a node to
            // dereference.
            if (hit.Part == ui::htOnStateIcon) Toggle(*hit.Node);
        };
        tree.OnKeyDown = [this](ui::Control&, ui::Key& key, ui::ShiftState) {
            // Other keys leave before key is changed, so the tree can still act on them.
            if (key != ui::vkSpace && key != ui::vkReturn) return;
            if (tree.Selected()) Toggle(*tree.Selected());
            // key is a reference, and clearing it marks the key as used. This happens even with
            // nothing selected, so Enter does not go on to the default button.
            key = ui::vkNone;
        };
    }

    void Toggle(ui::TreeNode& node) {
        size_t index = IndexOf(node);
        chosen[index] = !chosen[index];
        node.SetStateIndex(chosen[index] ? 2 : 1);
    }
    // Compares addresses among the top-level nodes, so Toggle must be given one of these.
    size_t IndexOf(const ui::TreeNode& node) const {
        for (int i = 0; i < tree.TopLevelCount(); ++i)
            if (&tree.TopLevelItem(i) == &node) return size_t(i);
        return 0;
    }
    std::vector<int> States() const {
        std::vector<int> states;
        for (ui::TreeNode* n = tree.GetFirstNode(); n; n = n->GetNextSibling()) states.push_back(n->StateIndex());
        return states;
    }
};

TEST_F(CheckTree, ClickingAStateImageTogglesItsNodeOnly) {
    sim.ClickStateIcon(tree, tree.TopLevelItem(2));
    sim.ClickStateIcon(tree, tree.TopLevelItem(1));
    // From 1, 2, 1 the first click gives 1, 2, 2 and the second 1, 1, 2.
    EXPECT_EQ(States(), (std::vector<int>{1, 1, 2}));
    EXPECT_EQ(chosen, (std::vector<bool>{false, false, true}));
}

TEST_F(CheckTree, ClickingACaptionSelectsWithoutToggling) {
    std::vector<std::string> changes;
    tree.OnChange = [&](ui::Control&, ui::TreeNode* node) { changes.push_back(node ? node->Text() : "none"); };
    ui::Rect caption = ui::headless::TreePartRect(tree, tree.TopLevelItem(1), ui::htOnItem);
    // The caption's rectangle is relative to the tree, but the mouse is placed in the form's
    // coordinates, so the tree's position is added.
    ui::Point at{tree.Left() + caption.Center().X, tree.Top() + caption.Center().Y};
    sim.PressMouse(form, at);
    sim.ReleaseMouse(form, at);
    EXPECT_EQ(tree.Selected(), &tree.TopLevelItem(1));
    EXPECT_EQ(States(), (std::vector<int>{1, 2, 1}));
    // Comes after the checks that need the nodes, and reports the lost selection with a null node.
    tree.Clear();
    // Taking the focus with nothing selected selects the first node, as tree
    // views do; the press then selects its own.
    EXPECT_EQ(changes, (std::vector<std::string>{"Component 0", "Component 1", "none"}));
}

TEST_F(CheckTree, ConsumedKeysNeverPressTheDefaultButton) {
    auto& proceed = AddButton("Proceed", {287, 266, 106, 29});
    proceed.SetDefault(true);
    int presses = 0;
    proceed.OnClick = [&](ui::Control&) { ++presses; };
    sim.SelectNode(tree, &tree.TopLevelItem(0));
    sim.PressKey(tree, ui::vkReturn);
    sim.PressKey(tree, ui::vkSpace);
    EXPECT_EQ(presses, 0);
    EXPECT_EQ(States(), (std::vector<int>{1, 2, 1}));  // toggled twice

    // Without the handler nothing uses up the key, and the same Enter now reaches the button.
    tree.OnKeyDown = nullptr;
    sim.PressKey(tree, ui::vkReturn);
    EXPECT_EQ(presses, 1);
}

TEST_F(CheckTree, DetailNodesShowOnlyWhenTheirParentIsExpanded) {
    ui::TreeNode& parent = tree.TopLevelItem(0);
    ui::TreeNode& folder = tree.AddChild(&parent, "Program folder");
    ui::TreeNode& file = tree.AddChild(&folder, "tool.exe");
    EXPECT_EQ(file.Level(), 2);
    // A node under a closed parent has no place on screen, shown as an empty width.
    EXPECT_EQ(ui::headless::TreePartRect(tree, file, ui::htOnItem).Width, 0);
    tree.FullExpand();
    EXPECT_TRUE(parent.Expanded());
    EXPECT_FALSE(file.Expanded());  // a leaf never is
    // Five pixels into the third row: expanded, the rows are parent, folder and file; collapsed,
    // the third is Component 2.
    EXPECT_EQ(tree.GetHitTestInfoAt(60, 2 * ui::headless::kTreeRowHeight + 5).Node, &file);
    tree.FullCollapse();
    EXPECT_EQ(tree.GetHitTestInfoAt(60, 2 * ui::headless::kTreeRowHeight + 5).Node, &tree.TopLevelItem(2));
}

}  // namespace
