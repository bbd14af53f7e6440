// The directory tree in a shown window, over the host's own drives: the
// folders on screen are probed when the window draws them (under Wine the
// tree view asks for each through TVN_GETDISPINFO), files dropped on a
// folder's node reach OnDropFiles (under Wine a real drop handle sent as
// WM_DROPFILES), and with share overlays on every node carries the overlay
// the shell gives its folder. A drive whose medium is gone and a path on a
// share of no server are read as the rules say, without an error.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dirtree/dir_tree.h"
#include "tests/support/ui_backend.h"
#include "tests/support/drive_without_medium.h"
#include "tests/support/fresh_host.h"
#include "tests/support/shell_drop.h"
#include "ui/ui.h"

namespace {

using dirtree::TDirTree;

class DirTreeWindow : public ::testing::Test {
protected:
    std::unique_ptr<test_support::FreshHost> fresh = test_support::FreshHost::Create();
    platform::Host& host = fresh->host();
    ui::Application app{test_support::MakeUiBackend()};
    ui::Form form{app};
    std::unique_ptr<TDirTree> tree;
    std::string scratch = fresh->PathOf("Tree");

    void SetUp() override {
        fresh->MakeFolder(scratch + "\\Deep\\Inner");
        fresh->MakeFolder(scratch + "\\Flat");
        form.SetClientSize(400, 300);
        tree = std::make_unique<TDirTree>(form, host.Drives, host.System);
        tree->SetBounds(0, 0, 400, 300);
    }

    void Show() {
        tree->Loaded();
        form.Show();
    }
    // The scratch folder selected, opened and drawn.
    TDirTree& ShowScratch() {
        tree->SetDirectory(scratch);
        tree->Selected()->Expand(false);
        app.ProcessPaintMessages();
        return *tree;
    }
    ui::TreeNode& Child(const std::string& text) {
        for (ui::TreeNode* node = tree->Selected()->GetFirstChild(); node; node = node->GetNextSibling())
            if (node->Text() == text) return *node;
        throw std::runtime_error("no node " + text);
    }
    // A point on the node's row, found by the window's own hit test.
    ui::Point PointOn(const ui::TreeNode& node) {
        for (int y = 0; y < tree->Height(); ++y)
            if (tree->GetHitTestInfoAt(tree->Width() / 4, y).Node == &node) return {tree->Width() / 4, y};
        throw std::runtime_error("the node " + node.Text() + " is not on screen");
    }
};

TEST_F(DirTreeWindow, TheFoldersOnScreenAreProbedWhenTheWindowDrawsThem) {
    Show();
    ShowScratch();
    ui::TreeNode& deep = Child("Deep");
    ui::TreeNode& flat = Child("Flat");
    EXPECT_FALSE(deep.ChildrenPending());
    EXPECT_EQ(deep.Count(), 1);  // its placeholder
    EXPECT_EQ(TDirTree::EntryOf(deep.GetFirstChild()), nullptr);
    EXPECT_FALSE(flat.ChildrenPending());
    EXPECT_EQ(flat.Count(), 0);
}

TEST_F(DirTreeWindow, FilesDroppedOnAFolderReachOnDropFilesWithItsPath) {
    struct Drop {
        std::string dir;
        std::vector<std::string> files;
    };
    std::vector<Drop> drops;
    tree->SetAcceptDropFiles(true);
    tree->OnDropFiles = [&](TDirTree&, int, int, const std::string& dir, const std::vector<std::string>& files,
                            ui::ShiftState) {
        drops.push_back({dir, files});
    };
    Show();
    std::vector<std::string> files = {fresh->PathOf("a.txt"), fresh->PathOf("b c.txt")};
    tree->FullCollapse();  // the drives' nodes alone, at the top
    app.ProcessPaintMessages();
    test_support::DropFilesFromShell(*tree, {tree->Width() / 4, tree->Height() - 2}, files);
    EXPECT_TRUE(drops.empty());  // no node there

    ShowScratch();
    ui::TreeNode& flat = Child("Flat");
    test_support::DropFilesFromShell(*tree, PointOn(flat), files);
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0].dir, TDirTree::EntryOf(&flat)->Path);
    EXPECT_EQ(drops[0].dir.substr(drops[0].dir.size() - 6), "\\Flat\\");
    EXPECT_EQ(drops[0].files, files);
    EXPECT_EQ(tree->DropTarget(), nullptr);  // highlighted only while the event runs
}

TEST_F(DirTreeWindow, WithShareOverlaysOnEveryNodeCarriesTheOverlayOfItsFolder) {
    Show();
    ShowScratch();
    tree->SetShowShareOverlay(true);
    for (const char* name : {"Deep", "Flat"}) {
        ui::TreeNode& node = Child(name);
        int expected = host.Drives.IsShared(TDirTree::EntryOf(&node)->Path) ? 0 : -1;
        EXPECT_EQ(node.OverlayIndex(), expected) << name;
    }
    tree->SetShowShareOverlay(false);
    EXPECT_EQ(Child("Deep").OverlayIndex(), -1);
}

TEST_F(DirTreeWindow, ADriveWithoutItsMediumShowsItsLetterAloneAndNoFolders) {
    test_support::DriveWithoutMedium gone(*fresh, 'Q');
    Show();
    ui::TreeNode* drive = tree->FindNodeByPath("Q:\\");
    ASSERT_NE(drive, nullptr);
    EXPECT_EQ(drive->Text(), "(Q:)");
    EXPECT_EQ(tree->VolumeSerials['Q' - 'A'], -1);
    drive->Expand(false);
    EXPECT_EQ(drive->Count(), 0);  // nothing listed: no expand button
    EXPECT_FALSE(drive->Expanded());
}

TEST_F(DirTreeWindow, PathsThatCannotBeReadSelectTheCurrentDrivesRoot) {
    test_support::DriveWithoutMedium gone(*fresh, 'Q');
    Show();
    std::string root = host.Drives.CurrentDirectory().substr(0, 1) + ":\\";
    for (const char* path : {"Q:\\Data", "\\\\nosuchserver\\share\\App"}) {
        tree->SetDirectory(scratch);
        tree->SetDirectory(path);
        EXPECT_EQ(tree->Directory(), root) << path;
    }
}

}  // namespace
