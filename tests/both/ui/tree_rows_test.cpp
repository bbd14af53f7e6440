// What a tree view shows, row by row from the top, after its nodes are
// expanded and collapsed with its drawing paused and again: the nodes whose
// ancestors are all open, in order. Read by the window's own hit test under
// Wine, from the headless layout natively.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/ui_backend.h"
#include "ui/ui.h"

namespace {

class TreeRows : public ::testing::Test {
protected:
    ui::Application app{test_support::MakeUiBackend()};
    ui::Form form{app};
    ui::TreeView& tree = form.Add<ui::TreeView>();

    // Two components of a folder with a file, and a third with none.
    void SetUp() override {
        form.SetClientSize(511, 302);
        tree.SetBounds(7, 7, 498, 182);
        tree.SetReadOnly(true);
        for (const char* name : {"Program", "Extras"}) {
            ui::TreeNode& component = tree.AddChild(nullptr, name);
            ui::TreeNode& folder = tree.AddChild(&component, std::string(name) + " folder");
            tree.AddChild(&folder, std::string(name) + ".txt");
        }
        tree.AddChild(nullptr, "Empty");
        form.Show();
    }

    // The captions of the rows, found by hit-testing every pixel line.
    std::vector<std::string> Rows() {
        app.ProcessPaintMessages();
        std::vector<std::string> rows;
        for (int y = 0; y < tree.Height(); ++y) {
            ui::TreeHit hit = tree.GetHitTestInfoAt(tree.Width() / 2, y);
            if (hit.Node && (rows.empty() || rows.back() != hit.Node->Text())) rows.push_back(hit.Node->Text());
        }
        return rows;
    }

    void Paused(void (ui::TreeView::*change)()) {
        tree.BeginUpdate();
        (tree.*change)();
        tree.EndUpdate();
    }
};

const std::vector<std::string> kAllRows = {"Program",       "Program folder", "Program.txt", "Extras",
                                           "Extras folder", "Extras.txt",     "Empty"};
const std::vector<std::string> kTopRows = {"Program", "Extras", "Empty"};

TEST_F(TreeRows, ExpandingAndCollapsingWhileDrawingIsPausedShowsTheOpenNodes) {
    EXPECT_EQ(Rows(), kTopRows);
    Paused(&ui::TreeView::FullExpand);
    EXPECT_EQ(Rows(), kAllRows);
    Paused(&ui::TreeView::FullCollapse);
    EXPECT_EQ(Rows(), kTopRows);
    Paused(&ui::TreeView::FullExpand);
    EXPECT_EQ(Rows(), kAllRows);
}

TEST_F(TreeRows, ANodeOpenedAfterAPausedCollapseShowsItsOpenChildren) {
    Paused(&ui::TreeView::FullExpand);
    Paused(&ui::TreeView::FullCollapse);
    tree.GetFirstNode()->GetNextSibling()->Expand(true);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Program", "Extras", "Extras folder", "Extras.txt", "Empty"}));
    tree.GetFirstNode()->Expand(false);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Program", "Program folder", "Extras", "Extras folder", "Extras.txt",
                                                "Empty"}));
    tree.FullCollapse();
    EXPECT_EQ(Rows(), kTopRows);
}

TEST_F(TreeRows, NodesAddedWhileDrawingIsPausedAreShownInTheirPlaces) {
    Paused(&ui::TreeView::FullExpand);
    tree.BeginUpdate();
    ui::TreeNode& extras = *tree.GetFirstNode()->GetNextSibling();
    ui::TreeNode& notes = tree.AddChild(&extras, "Notes");
    tree.AddChild(&notes, "notes.txt");
    notes.Expand(false);
    tree.EndUpdate();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Program", "Program folder", "Program.txt", "Extras", "Extras folder",
                                                "Extras.txt", "Notes", "notes.txt", "Empty"}));
}

}  // namespace

// A folder tree selects a path with its drawing paused: the node made
// visible there scrolls the tree only as far as it must.
TEST(TreeRowsPaused, ANodeMadeVisibleWhileDrawingIsPausedScrollsOnlyAsFarAsNeeded) {
    ui::Application app{test_support::MakeUiBackend()};
    ui::Form form{app};
    form.SetClientSize(511, 302);
    ui::TreeView& tree = form.Add<ui::TreeView>();
    tree.SetBounds(7, 7, 498, 182);
    for (int i = 0; i < 20; ++i) tree.AddChild(nullptr, "Drive " + std::to_string(i));
    ui::TreeNode& folder = tree.AddChild(&tree.TopLevelItem(2), "Folder");
    ui::TreeNode& inner = tree.AddChild(&folder, "Inner");
    form.Show();
    tree.BeginUpdate();
    tree.MakeVisible(inner);
    tree.SetSelected(&inner);
    tree.EndUpdate();
    app.ProcessPaintMessages();
    ui::TreeHit top = tree.GetHitTestInfoAt(tree.Width() / 2, 2);
    ASSERT_NE(top.Node, nullptr);
    EXPECT_EQ(top.Node->Text(), "Drive 0");
    EXPECT_EQ(tree.Selected(), &inner);
}
