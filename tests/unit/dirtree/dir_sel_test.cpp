// The folder dialog: its layout and tree settings, the edit box and the
// tree following each other, and how it is closed.
#include <gtest/gtest.h>

#include "dirtree/dir_sel.h"
#include "tests/unit/dirtree/dirtree_fixture.h"

namespace {

using namespace dirtree;
using test_support::DirTreeTest;

class DirSelTest : public DirTreeTest {
protected:
    // The base SetUp comes first, because the folders and drives set here go into what it
    // prepares. The hidden folder and the CD drive are there to be left out of the tree.
    void SetUp() override {
        DirTreeTest::SetUp();
        Folders({"C:\\Program Files\\Tool", "C:\\Windows\\Fonts", "C:\\Hidden"});
        drives.SetAttributes("C:\\Hidden", 0x02);
        platform::sandbox::SandboxDrive cd;
        cd.Type = platform::drive::CdRom;
        drives.SetDrive('E', cd);
    }
    std::unique_ptr<TFormDirSel> dialog;
    // The form is made on the first call, not in SetUp, so that a test can still change the
    // machine before the constructor picks its starting folder. Later calls return the same form.
    TFormDirSel& Dialog() {
        if (!dialog) dialog = std::make_unique<TFormDirSel>(app, drives, machine->System());
        return *dialog;
    }
};

TEST_F(DirSelTest, TheDialogIsLaidOutAsDesignedAndStartsAtProgramFiles) {
    TFormDirSel& d = Dialog();
    EXPECT_EQ(d.Caption(), "Select Folder");
    EXPECT_EQ(d.ClientWidth(), 378);
    EXPECT_EQ(d.ClientHeight(), 268);
    EXPECT_EQ(d.BorderStyle(), ui::bsDialog);
    struct Case {
        ui::Control& control;
        ui::Rect bounds;
        int tabOrder;
    } cases[] = {{d.Edit, {7, 7, 365, 21}, 0},
                 {d.DirTree, {7, 35, 365, 197}, 1},
                 {d.BtnOK, {168, 238, 99, 25}, 2},
                 {d.BtnCancel, {273, 238, 99, 25}, 3}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.control.BoundsRect(), c.bounds) << c.control.Caption();
        EXPECT_EQ(c.control.TabOrder(), c.tabOrder) << c.control.Caption();
    }
    EXPECT_TRUE(d.BtnOK.Default());
    EXPECT_TRUE(d.BtnCancel.Cancel());
    EXPECT_TRUE(d.DirTree.ReadOnly());
    EXPECT_FALSE(d.DirTree.HideSelection());
    EXPECT_EQ(d.DirTree.Directory(), "C:\\Program Files\\");
    // No CD drive, no hidden folder.
    EXPECT_EQ(d.DirTree.TopLevelCount(), 1);
    d.DirTree.SetDirectory("C:\\");
    for (const ui::TreeNode* n = d.DirTree.FindNodeByPath("C:\\")->GetFirstChild(); n; n = n->GetNextSibling())
        EXPECT_NE(n->Text(), "Hidden");
}

TEST_F(DirSelTest, WithoutProgramFilesTheTreeStartsAtTheCurrentDirectory) {
    // The folder has to go before the first Dialog() call, since the form chooses where to start
    // when it is made.
    std::filesystem::remove_all(*machine->Paths().ToHost("C:\\Program Files"));
    EXPECT_EQ(Dialog().DirTree.Directory(), "C:\\Users\\User\\Downloads\\");
}

TEST_F(DirSelTest, TypingMovesTheTreeToTheNearestExistingFolderAndKeepsTheText) {
    TFormDirSel& d = Dialog();
    d.Show();
    struct Case {
        std::string typed;
        std::string selected;
    } cases[] = {
        {"c", "C:\\"},
        {"C:\\Program Files\\NewApp", "C:\\Program Files\\"},
        {"C:\\Program Files\\", "C:\\Program Files\\"},
        {"c:\\windows\\fonts\\a\\b\\c", "C:\\Windows\\Fonts\\"},
        {"", "C:\\Users\\User\\Downloads\\"},
        {"Q:\\Nowhere\\At\\All", "C:\\"},
        {"C:\\Hidden\\", "C:\\"},                            // exists but is not shown: the selection stays
        {"relative\\path", "C:\\Users\\User\\Downloads\\"},  // no part of it exists
        {"C:\\Program Files\\<bad>|name?", "C:\\Program Files\\"},
        {"\\\\server\\share\\folder", "C:\\Users\\User\\Downloads\\"},
        {"C:\\" + std::string(300, 'x'), "C:\\"},
    };
    for (const Case& c : cases) {
        sim.TypeText(d.Edit, c.typed);
        EXPECT_EQ(d.DirTree.Directory(), c.selected) << c.typed;
        // Selecting a node normally writes its path into the edit; when the selection moves
        // because of typing, the typed text must survive, or the user could never finish a new
        // folder's name.
        EXPECT_EQ(d.Edit.Text(), c.typed);
    }
    d.Hide();
}

// The answer carries no closing backslash, and the typed case is kept. "C:\Program
// Files\New\Deeper\" loses Deeper, then New, and stops at "C:\Program Files". A lone drive letter
// gains its colon, and a path with a drive goes no further up than that drive, as "Q:\a\b" gives
// "Q:".
TEST_F(DirSelTest, NearestExistingFolderWalksUpParentByParent) {
    struct Case {
        std::string typed;
        std::string nearest;
    } cases[] = {{"c", "c:"},
                 {"Z\\", "Z:"},
                 {"C:\\Program Files\\New\\Deeper\\", "C:\\Program Files"},
                 {"C:\\", "C:"},
                 {"", ""},
                 {"nothing", ""},  // no part exists: the tree takes the current directory
                 {"\\\\server\\share", ""},
                 {"Q:\\a\\b", "Q:"}};
    for (const Case& c : cases) EXPECT_EQ(NearestExistingFolder(c.typed, drives), c.nearest) << c.typed;
}

TEST_F(DirSelTest, SelectingANodeWritesItsPathIntoTheEdit) {
    TFormDirSel& d = Dialog();
    d.Show();
    d.DirTree.SetDirectory("C:\\");
    sim.SelectNode(d.DirTree, d.DirTree.FindNodeByPath("C:\\Windows\\"));
    EXPECT_EQ(d.Edit.Text(), "C:\\Windows\\");
    // A null node means that nothing is selected; the edit then shows "?" instead of keeping the
    // path of the last node.
    sim.SelectNode(d.DirTree, nullptr);
    EXPECT_EQ(d.Edit.Text(), "?");
    d.Hide();
}

TEST_F(DirSelTest, EnterClosesWithOkAndEscapeOrClosingWithCancel) {
    TFormDirSel& d = Dialog();
    struct Case {
        std::function<void()> act;
        ui::ModalResult result;
    } cases[] = {
        {[&] { sim.PressKey(d.Edit, ui::vkReturn); }, ui::mrOk},
        {[&] { sim.PressKey(d.Edit, ui::vkEscape); }, ui::mrCancel},
        {[&] { sim.Click(d.BtnCancel); }, ui::mrCancel},
        {[&] { sim.Click(d.BtnOK); }, ui::mrOk},
        {[&] { d.Close(); }, ui::mrCancel},
    };
    for (const Case& c : cases) {
        // ShowModal returns only once the form is closed, so the closing action has to run from
        // inside it, through the script. The same form is shown again for each row, which also
        // checks that no result is carried over from the row before.
        sim.SetModalScript([&](ui::Form&) { c.act(); });
        EXPECT_EQ(d.ShowModal(), c.result);
        EXPECT_FALSE(d.Visible());
    }
    // The script holds references to locals of this test, so it is taken out before they go.
    sim.SetModalScript(nullptr);
}

TEST_F(DirSelTest, OkRefusesANewFolderNamedOutsideTheCodePageAndStaysOpen) {
    TFormDirSel& d = Dialog();
    d.SetCaption("Application folder:");
    std::vector<bool> visibleAfterOk;
    // The edit gets the text with "?" for the letters the code page lacks. OK must refuse it, so
    // visibility is noted inside the script, while the form is still modal; Escape then ends
    // ShowModal, which is why the result is mrCancel.
    sim.SetModalScript([&](ui::Form&) {
        // "C:\Program Files\Zażółć" as the code page shows it.
        d.Edit.TextTypedByUser("C:\\Program Files\\Za?\xF3??", true);
        sim.Click(d.BtnOK);
        visibleAfterOk.push_back(d.Visible());
        sim.PressKey(d.Edit, ui::vkEscape);
    });
    EXPECT_EQ(d.ShowModal(), ui::mrCancel);
    EXPECT_EQ(visibleAfterOk, std::vector<bool>{true});
    // ASSERT, because the next line takes the first box and there must be one.
    ASSERT_EQ(sim.MessageBoxes().size(), 1u);
    const ui::MessageBoxRequest& box = sim.MessageBoxes()[0].Request;
    EXPECT_EQ(box.Title, "Application folder:");
    // The message names the nearest folder that exists, the parent of the refused one, and the
    // box's title is the dialog's own caption.
    EXPECT_EQ(box.Text, NewFolderOutsideCodePageMessage("C:\\Program Files"));
    EXPECT_NE(box.Text.find("create the folder first"), std::string::npos);

    // A name the code page holds, or the program's own text, is taken.
    sim.SetModalScript([&](ui::Form&) {
        // The refused text is typed again first, so that SetText has to clear the refusal it left
        // behind. OK then closes the form, and no Escape is needed.
        d.Edit.TextTypedByUser("C:\\Program Files\\Za?\xF3??", true);
        d.Edit.SetText("C:\\Program Files\\Caf\xE9");
        sim.Click(d.BtnOK);
    });
    EXPECT_EQ(d.ShowModal(), ui::mrOk);
    EXPECT_EQ(d.Edit.Text(), "C:\\Program Files\\Caf\xE9");
    // Still the one box from the first round: the second OK raised none.
    EXPECT_EQ(sim.MessageBoxes().size(), 1u);
    sim.SetModalScript(nullptr);
}

}  // namespace
