// The advanced route through the window: the folders page and its rows,
// the folder dialog behind "...", the file types page, and an installation
// that uses what the user chose there.
#include <gtest/gtest.h>

#include "tests/unit/startup/setup_fixture.h"

namespace {

using startup_test::SetupRun;
using startup_test::SheetType;

// Each test starts the wizard from a draft, walks it with simulated clicks and keys, and then
// compares three places: the controls on the page, the folders stored in the form's package, and
// the files and registry of the simulated machine.
class AdvancedRoute : public SetupRun {
protected:
    package::writer::PackageDraft WithTypes() {
        auto draft = Draft();
        draft.FileTypes = {SheetType(".tly", true), SheetType(".tlz", true)};
        return draft;
    }
    // Ask for the rows again after each change of page. Leaving the folders page removes them and
    // coming back makes new ones, so pointers kept from before must not be used.
    std::vector<wizard::BrowseRow> Rows() { return form->Advanced().FolderRows(); }
    // Tells whether the installation registered the extension: the key is opened for reading only,
    // and a missing key gives no value.
    bool ClassKeyExists(const std::string& extension) {
        return machine.Host()
            .Registry.Open(platform::RootKey::ClassesRoot, extension, platform::KeyAccess::Query)
            .has_value();
    }
    // The same button serves every page of the route, so tests call this once per page, and the
    // last call starts the installation.
    void Proceed() { sim.Click(form->BtnProceed); }
};

TEST_F(AdvancedRoute, TheFoldersPageHasOneRowPerInstallFolderAtItsPlace) {
    Start(Draft());
    sim.Click(form->BtnAdvanced);
    auto rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    const char* captions[] = {"&Application folder:", "&Shared files folder:", "Start &menu folder:"};
    // Rows are 28 pixels apart, so the three edits stand at 70, 98 and 126.
    int top = 70;
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].Edit->BoundsRect(), (ui::Rect{170, top, 299, 21}));
        EXPECT_EQ(rows[i].Button->BoundsRect(), (ui::Rect{470, top, 35, 21}));
        EXPECT_EQ(rows[i].Button->Caption(), "...");
        // The label ends 7 pixels left of the edit at 170, whatever the length of its caption, and
        // its bottom lies 2 pixels above the edit's.
        EXPECT_EQ(rows[i].Label->BoundsRect().Right(), 163);
        EXPECT_EQ(rows[i].Label->BoundsRect().Bottom(), top + 21 - 2);
        EXPECT_EQ(rows[i].Edit->MaxLength(), 255);
        EXPECT_EQ(rows[i].Label->Caption(), captions[i]);
        // The link makes the accelerator in the label's caption lead to the edit of the same row.
        EXPECT_EQ(rows[i].Label->FocusControl(), rows[i].Edit);
        top += 28;
    }
    EXPECT_EQ(rows[0].Edit->Text(), engine_test::AppFolder);
    EXPECT_TRUE(rows[0].Edit->Focused());
    for (ui::Button* b : {&form->BtnBack, &form->BtnProceed, &form->BtnAbort}) EXPECT_TRUE(b->Visible());
    EXPECT_FALSE(form->BtnInstall.Visible());
}

TEST_F(AdvancedRoute, BackDiscardsAnEditAndTheWelcomePageReturns) {
    Start(Draft());
    sim.Click(form->BtnAdvanced);
    sim.TypeText(*Rows()[0].Edit, "D:\\Elsewhere");
    sim.Click(form->BtnBack);
    // Back takes the rows away with the page, and the text typed in them goes too.
    EXPECT_TRUE(Rows().empty());
    EXPECT_TRUE(form->BtnInstall.Visible());
    for (ui::Button* b : {&form->BtnBack, &form->BtnProceed, &form->BtnAbort}) EXPECT_FALSE(b->Visible());
    sim.Click(form->BtnAdvanced);
    EXPECT_EQ(Rows()[0].Edit->Text(), engine_test::AppFolder);
    // The package still has the original folder, since edits are stored by Proceed and not while
    // typing.
    EXPECT_EQ(form->Package().SpecialFolders[0].Folder.Path, engine_test::AppFolder);
}

TEST_F(AdvancedRoute, ATypedApplicationFolderIsWhereTheFilesAndTheLogGo) {
    Start(Draft());
    sim.Click(form->BtnAdvanced);
    // TypeText replaces what the edit held. The blanks around the path and its last backslash are
    // removed when Proceed stores it.
    sim.TypeText(*Rows()[0].Edit, "  C:\\Apps\\Tally\\  ");
    sim.TypeText(*Rows()[1].Edit, "   ");  // blanks keep the folder's path
    Proceed();
    EXPECT_TRUE(form->CheckComponentsDetail.Visible());  // the full components page
    // The draft has no licence page, so the second Proceed leaves the components page and
    // installs.
    Proceed();
    EXPECT_EQ(form->Package().SpecialFolders[0].Folder.Path, "C:\\Apps\\Tally");
    EXPECT_EQ(form->Package().SpecialFolders[1].Folder.Path, engine_test::CommonFolder);
    EXPECT_TRUE(machine.Exists("C:\\Apps\\Tally\\tally.exe"));
    EXPECT_TRUE(machine.Exists("C:\\Apps\\Tally\\Help\\manual.HLP"));
    // Nothing may be left in the folder the package proposed: the new path has to reach each file,
    // not just the log.
    EXPECT_FALSE(machine.Exists(std::string(engine_test::AppFolder) + "\\tally.exe"));
    std::string log = machine.Read("C:\\Apps\\Tally\\Vantle.log").value_or("");
    // The log must hold both the folder's macro and the path chosen for it, each at the end of a
    // line.
    EXPECT_NE(log.find("%APPFOLDER%\r\n"), std::string::npos);
    EXPECT_NE(log.find("C:\\Apps\\Tally\r\n"), std::string::npos) << log;
}

TEST_F(AdvancedRoute, ANewFolderTypedOutsideTheCodePageIsRefusedOnTheFoldersPage) {
    Start(Draft());
    sim.Click(form->BtnAdvanced);
    // "C:\Apps\Zażółć" as the code page shows it.
    Rows()[0].Edit->TextTypedByUser("C:\\Apps\\Za?\xF3??", true);
    // The question marks stand for letters the code page cannot express, so a folder created from
    // this text would not get the name the user typed.
    Proceed();
    ASSERT_EQ(sim.MessageBoxes().size(), 1u);
    EXPECT_NE(sim.MessageBoxes()[0].Request.Text.find("does not exist yet in C:\\ "), std::string::npos)
        << sim.MessageBoxes()[0].Request.Text;
    EXPECT_TRUE(Rows()[0].Edit->Visible()) << "the folders page stays";
    // The refusal happens before anything is stored, so the package keeps its own folder and the
    // user can correct the row.
    EXPECT_EQ(form->Package().SpecialFolders[0].Folder.Path, engine_test::AppFolder);

    sim.TypeText(*Rows()[0].Edit, "C:\\Apps\\Tally");
    Proceed();
    // The count is still one: the corrected path, also a new folder, passes without another
    // message.
    EXPECT_EQ(sim.MessageBoxes().size(), 1u);
    EXPECT_EQ(form->Package().SpecialFolders[0].Folder.Path, "C:\\Apps\\Tally");
}

TEST_F(AdvancedRoute, TypedPathsAreTrimmedAndLoseOneBackslash) {
    struct Case {
        std::string typed, taken;
    } cases[] = {{"C:\\Apps\\Tool\\", "C:\\Apps\\Tool"},
                 {"C:\\", "C:"},
                 {" \t C:\\A \r\n", "C:\\A"},
                 {"   ", ""},
                 {"", ""},
                 {"relative\\dir\\\\", "relative\\dir\\"},
                 {"\\\\server\\share", "\\\\server\\share"}};
    // Tabs and line ends count as blanks. Just one backslash is removed, so "dir\\" with two keeps
    // one and the root "C:\" becomes "C:". Blank input gives an empty string, on which the folders
    // page keeps the path the package already had.
    for (const Case& c : cases) EXPECT_EQ(wizard::TypedFolderPath(c.typed), c.taken) << c.typed;
}

TEST_F(AdvancedRoute, TheBrowseButtonOpensTheFolderDialogWithTheRowsPath) {
    // Writing a file makes its folder, which gives the tree an existing folder to stop at.
    machine.Write("C:\\Program Files\\Existing\\x.txt", "x");
    Start(Draft());
    sim.Click(form->BtnAdvanced);
    struct Seen {
        std::string caption, edit, ok, cancel;
    } seen;
    // OK takes the dialog's text even when unchanged; Cancel keeps the row's.
    sim.SetModalScript([&](ui::Form& f) {
        // The cast relies on the folder dialog being the only modal form that opens while this
        // script is set.
        auto& dialog = static_cast<dirtree::TFormDirSel&>(f);
        seen = {dialog.Caption(), dialog.Edit.Text(), dialog.BtnOK.Caption(), dialog.BtnCancel.Caption()};
        sim.TypeText(dialog.Edit, "C:\\Program Files\\Existing\\New");
        // The typed folder does not exist yet, so the tree goes to the deepest part of the path
        // that does, while the edit keeps the full text for OK.
        EXPECT_EQ(dialog.DirTree.Directory(), "C:\\Program Files\\Existing\\");
        sim.Click(dialog.BtnOK);
    });
    sim.Click(*Rows()[1].Button);
    EXPECT_EQ(seen.edit, engine_test::CommonFolder);
    // The dialog borrows the row's caption "&Shared files folder:" with the accelerator mark taken
    // out.
    EXPECT_EQ(seen.caption, "Shared files folder:");
    EXPECT_EQ(seen.ok, "OK");
    EXPECT_EQ(Rows()[1].Edit->Text(), "C:\\Program Files\\Existing\\New");
    EXPECT_EQ(form->Package().SpecialFolders[1].Folder.Path, engine_test::CommonFolder);  // not yet stored

    sim.SetModalScript([&](ui::Form& f) {
        auto& dialog = static_cast<dirtree::TFormDirSel&>(f);
        sim.TypeText(dialog.Edit, "C:\\Other");
        // Escape acts as Cancel, so "C:\Other" is dropped with the dialog.
        sim.PressKey(dialog.Edit, ui::vkEscape);
    });
    sim.Click(*Rows()[1].Button);
    EXPECT_EQ(Rows()[1].Edit->Text(), "C:\\Program Files\\Existing\\New");
    // The count proves that the second dialog did open, and that the row's text is unchanged
    // because of the cancel.
    EXPECT_EQ(sim.ModalForms(), 2);

    sim.SetModalScript([&](ui::Form& f) {
        auto& dialog = static_cast<dirtree::TFormDirSel&>(f);
        sim.Click(dialog.BtnOK);
    });
    sim.Click(*Rows()[0].Button);  // the dialog is made once and reused
    // The reused dialog must be filled with the path of the row that opened it; text left from the
    // second row would come back here through OK.
    EXPECT_EQ(Rows()[0].Edit->Text(), engine_test::AppFolder);
    sim.SetModalScript(nullptr);
}

// What the user does while the dialog is made for the first time (reading
// the drives may take a moment) was aimed at the wizard: it reaches the
// wizard, in its order, before the dialog shows, and never the dialog.
TEST_F(AdvancedRoute, InputQueuedWhileTheDialogIsMadeGoesToTheWizard) {
    // Each case queues one more input behind the click on "...", then gives the number of dialogs
    // expected and what the wizard must look like. The functions look up the form and its rows
    // when they run, so they work on the form started for their own case.
    struct Case {
        const char* what;
        std::function<void()> queueAfterTheClick;
        int dialogsShown;
        std::function<void()> check;
    } cases[] = {
        {"the second click of a double click on \"...\"", [&] { sim.PostUserClick(*Rows()[1].Button); }, 1,
         [&] { EXPECT_EQ(Rows()[1].Edit->Text(), "C:\\Chosen"); }},
        {"Back right after \"...\"", [&] { sim.PostUserClick(form->BtnBack); }, 0,
         [&] { EXPECT_TRUE(form->BtnAdvanced.Visible()); }},
        {"Tab in the first row", [&] { sim.PostUserKey(*Rows()[0].Edit, ui::vkTab); }, 1,
         [&] { EXPECT_EQ(form->ActiveControl(), Rows()[0].Button); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous form goes before a new one starts, so each case makes its dialog for the
        // first time again.
        form.reset();
        Start(Draft());
        sim.Click(form->BtnAdvanced);
        int shown = 0;
        sim.SetModalScript([&](ui::Form& f) {
            auto& dialog = static_cast<dirtree::TFormDirSel&>(f);
            ++shown;
            // The dialog must open with the row's own path, which shows that none of the queued
            // input reached its edit.
            EXPECT_EQ(dialog.Edit.Text(), engine_test::CommonFolder);
            sim.TypeText(dialog.Edit, "C:\\Chosen");
            sim.Click(dialog.BtnOK);
        });
        // Both inputs are posted and not carried out at once, so the second is already waiting
        // when the first is processed.
        sim.PostUserClick(*Rows()[1].Button);
        c.queueAfterTheClick();
        sim.ProcessPending();
        // The second click of a double click opens no second dialog, and Back leaves the page
        // before the dialog shows, so none appears at all.
        EXPECT_EQ(shown, c.dialogsShown);
        c.check();
        sim.SetModalScript(nullptr);
    }
}

TEST_F(AdvancedRoute, AnUntickedFileTypeIsNotRegisteredAndATickedOneIs) {
    Start(WithTypes());
    sim.Click(form->BtnAdvanced);
    // The draft has file types, so Proceed leads to their page before the components.
    Proceed();
    const auto& boxes = form->Advanced().TypeBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0]->Caption(), ".tly -> Tally sheet (open)");
    EXPECT_EQ(boxes[0]->BoundsRect().Left, 28);
    // The boxes stand in a column below the identity label with 7 pixels between one control and
    // the next.
    EXPECT_EQ(boxes[0]->BoundsRect().Top, form->LabelIdentity.BoundsRect().Bottom() + 7);
    EXPECT_EQ(boxes[1]->BoundsRect().Top, boxes[0]->BoundsRect().Bottom() + 7);
    EXPECT_TRUE(form->LabelIdentity.Visible());
    EXPECT_TRUE(boxes[0]->Checked());
    // Boxes start ticked, so this click takes the tick off ".tlz" and leaves ".tly" as it was.
    sim.Click(*boxes[1]);
    Proceed();
    EXPECT_TRUE(form->CheckComponentsDetail.Visible());
    Proceed();
    EXPECT_TRUE(ClassKeyExists(".tly"));
    EXPECT_FALSE(ClassKeyExists(".tlz"));
    std::string log = machine.Read(std::string(engine_test::AppFolder) + "\\Vantle.log").value_or("");
    EXPECT_NE(log.find(".tly\r\n"), std::string::npos);
    // The type left out must be missing from the log as well, so that the log tells only of what
    // was registered.
    EXPECT_EQ(log.find(".tlz"), std::string::npos);
}

TEST_F(AdvancedRoute, BackOnTheFileTypesPageForgetsTheUntickedBox) {
    Start(WithTypes());
    sim.Click(form->BtnAdvanced);
    sim.TypeText(*Rows()[0].Edit, "C:\\Kept");
    // Proceed stores the folder, and from here on Back can no longer discard it.
    Proceed();
    sim.Click(*form->Advanced().TypeBoxes()[0]);
    // Back drops the change made on the page it leaves, here the missing tick, but not what
    // earlier pages have stored.
    sim.Click(form->BtnBack);
    EXPECT_FALSE(form->LabelIdentity.Visible());
    ASSERT_EQ(Rows().size(), 3u);
    EXPECT_EQ(Rows()[0].Edit->Text(), "C:\\Kept");  // stored by Proceed: shown again
    Proceed();
    // The box is made anew from the package, where the type is still chosen.
    EXPECT_TRUE(form->Advanced().TypeBoxes()[0]->Checked());
}

TEST_F(AdvancedRoute, BackFromTheFullComponentsPageReturnsAlongTheRoute) {
    Start(WithTypes());
    sim.Click(form->BtnAdvanced);
    // One Proceed leads from the folders to the file types, the next to the full components page;
    // the three Back clicks below take the same steps in reverse.
    Proceed();
    Proceed();
    ASSERT_TRUE(form->TreeComponents.Visible());
    sim.Click(form->BtnBack);
    EXPECT_FALSE(form->TreeComponents.Visible());
    EXPECT_EQ(form->Advanced().TypeBoxes().size(), 2u);  // the file types page
    sim.Click(form->BtnBack);
    EXPECT_EQ(Rows().size(), 3u);  // the folders page
    sim.Click(form->BtnBack);
    EXPECT_TRUE(form->BtnInstall.Visible());

    form.reset();
    auto draft = Draft();  // no file types: Back leads to the folders page
    Start(draft);
    sim.Click(form->BtnAdvanced);
    Proceed();
    sim.Click(form->BtnBack);
    EXPECT_EQ(Rows().size(), 3u);
}

TEST_F(AdvancedRoute, WithoutFoldersAndFileTypesAdvancedLeadsStraightToTheComponents) {
    auto draft = Draft();
    // Each of these three fields gives the folders page one row, so clearing all of them leaves
    // the page with nothing to show.
    draft.Fields.AppFolder.clear();
    draft.Fields.AppCommonFolder.clear();
    draft.Fields.AppMenu.clear();
    Start(draft);
    sim.Click(form->BtnAdvanced);
    EXPECT_TRUE(form->TreeComponents.Visible());
    EXPECT_TRUE(Rows().empty());
    // Back has to skip the pages that were left out, too, and go directly to the welcome page.
    sim.Click(form->BtnBack);
    EXPECT_TRUE(form->BtnInstall.Visible());
    EXPECT_FALSE(form->TreeComponents.Visible());
}

TEST_F(AdvancedRoute, TypesKnownOnlyFromThePreviousInstallationGetNoBox) {
    auto draft = Draft();
    Start(draft);
    // The type is added after the start but before the advanced route is entered, so the page is
    // built with it.
    form->Package().FileTypes.push_back({".old -> Old", SheetType(".old", true)});
    form->Package().FileTypes.back().second.OnlyPrevious = true;
    sim.Click(form->BtnAdvanced);
    Proceed();
    ASSERT_EQ(form->Advanced().TypeBoxes().size(), 1u);
    // The list keeps an empty entry for a type without a box, so its positions still match the
    // package's file types. Code that walks the list must check for null.
    EXPECT_EQ(form->Advanced().TypeBoxes()[0], nullptr);
    EXPECT_TRUE(form->LabelIdentity.Visible());
}

TEST(StripAccelerators, RemovesMarksAndKeepsWhatFollowsThem) {
    wizard::CodePageRules single;
    // The first member says which bytes begin a double-byte character; the second makes a whole
    // "(&F)" disappear, the way such captions carry their accelerator.
    wizard::CodePageRules farEast{[](unsigned char c) { return c >= 0x81 && c <= 0x9F; }, true};
    struct Case {
        std::string text;
        const wizard::CodePageRules& rules;
        std::string stripped;
    } cases[] = {
        {"Program &folder:", single, "Program folder:"},
        {"&&Co", single, "&Co"},
        {"a&&&b", single, "a&b"},
        {"end&", single, "end"},
        {"Folder (&F)", single, "Folder (F)"},
        {"Folder (&F)", farEast, "Folder "},
        {"Folder (&F)x", farEast, "Folder x"},
        {"(&F", farEast, "(F"},
        {"\x81&x&y", farEast, "\x81&xy"},  // the second byte of a double-byte character is no mark
        {"\x81&x&y", single, "\x81xy"},
    };
    // Pairs are read from the left: in "a&&&b" the first two marks become one "&" and the third is
    // removed. Without its closing bracket, "(&F" loses only the mark, even under the second set
    // of rules.
    for (const Case& c : cases) EXPECT_EQ(wizard::StripAccelerators(c.text, c.rules), c.stripped) << c.text;
}

// The file types page opens with its first box focused, whatever had the
// focus on the folders page; Space then ticks it off.
TEST_F(AdvancedRoute, TheFileTypesPageOpensWithItsFirstBoxFocused) {
    Start(WithTypes());
    sim.Click(form->BtnAdvanced);
    Proceed();
    const auto& boxes = form->Advanced().TypeBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_TRUE(boxes[0]->Focused());
    sim.PressKey(*boxes[0], ui::vkSpace);
    EXPECT_FALSE(boxes[0]->Checked());
    // Return on a check box does not toggle it but presses the default button, which moves on to
    // the components page.
    sim.PressKey(*boxes[0], ui::vkReturn);
    EXPECT_TRUE(form->CheckComponentsDetail.Visible());
}

// However a components page is reached, it looks the same: the short form
// lists the visible components with no detail node, no lines at the root and
// no Details box; the full form's Details shows every component's folders.
class SecondVisit : public AdvancedRoute {
protected:
    // The licence in the draft puts one more page after the components, so Proceed there does not
    // install yet and the tests can go back and visit the components again.
    void SetUp() override {
        AdvancedRoute::SetUp();
        auto draft = Draft();
        draft.Fields.LicenseFile = "license.txt";
        draft.LicenseData = "Use it well.";
        Start(draft);
    }
    ui::TreeView& Tree() { return form->TreeComponents; }
    // Call this from the welcome page. The click on Details toggles the box, so it shows the
    // details only if the box is unticked on each arrival; a tick left from an earlier visit would
    // be turned off here and fail the check that follows.
    void FullFormWithDetails() {
        sim.Click(form->BtnAdvanced);
        Proceed();
        ASSERT_TRUE(form->CheckComponentsDetail.Visible());
        sim.Click(form->CheckComponentsDetail);
    }
    void ExpectDetailView() {
        // The full form has three components at the top level, one more than the short form lists,
        // and each must have at least one node below it.
        EXPECT_EQ(Tree().TopLevelCount(), 3);
        EXPECT_TRUE(Tree().ShowRoot());
        for (ui::TreeNode* node = Tree().GetFirstNode(); node; node = node->GetNextSibling())
            EXPECT_GT(node->Count(), 0) << node->Text();
    }
    void ExpectShortForm() {
        ASSERT_TRUE(form->TreeComponents.Visible());
        EXPECT_FALSE(form->CheckComponentsDetail.Visible());
        EXPECT_FALSE(Tree().ShowRoot());
        std::vector<std::string> names;
        for (ui::TreeNode* node = Tree().GetFirstNode(); node; node = node->GetNextSibling()) {
            names.push_back(node->Text());
            EXPECT_EQ(node->Count(), 0) << node->Text();
        }
        // The names are compared as a whole list, so an additional component, a missing one or
        // another order fails as well.
        EXPECT_EQ(names, (std::vector<std::string>{"Program", "Extras"}));
        EXPECT_TRUE(Tree().Focused());
    }
};

TEST_F(SecondVisit, TheDetailViewAfterTheLicensePageAndBack) {
    FullFormWithDetails();
    ExpectDetailView();
    Proceed();
    ASSERT_TRUE(form->BtnLicenseYes.Visible());
    // Back from the licence returns to the welcome page and not to the components, which is why
    // the whole route is walked again.
    sim.Click(form->BtnBack);
    FullFormWithDetails();
    ExpectDetailView();
}

TEST_F(SecondVisit, TheShortFormAfterTheFullOneWentOnToTheLicense) {
    FullFormWithDetails();
    Proceed();
    sim.Click(form->BtnBack);
    // The tree is the same control in both forms, so the nodes, root lines and box left by the
    // full one must be cleared away here.
    sim.Click(form->BtnComponents);
    ExpectShortForm();
}

TEST_F(SecondVisit, TheShortFormAfterTheFullOnesBack) {
    FullFormWithDetails();
    // The first Back leads to the folders page, the second to the welcome page.
    sim.Click(form->BtnBack);
    sim.Click(form->BtnBack);
    ASSERT_TRUE(form->BtnComponents.Visible());
    sim.Click(form->BtnComponents);
    ExpectShortForm();
}

// Entering each page puts the focus where typing or Space acts at once, and
// Enter then presses the page's default button.
TEST_F(SecondVisit, EachPageOpensWithTheFocusWhereTheKeyboardActs) {
    sim.Click(form->BtnComponents);
    EXPECT_TRUE(Tree().Focused());
    // Focus alone is not enough for Space to act: a node has to be selected as well.
    ASSERT_NE(Tree().Selected(), nullptr);
    EXPECT_EQ(Tree().Selected()->Text(), "Program");
    sim.Click(form->BtnBack);
    sim.Click(form->BtnAdvanced);
    EXPECT_TRUE(Rows()[0].Edit->Focused());
    EXPECT_EQ(form->DefaultButton(), &form->BtnProceed);
    // Return in the edit presses the default button, and without file types in the draft that
    // leads directly to the components.
    sim.PressKey(*Rows()[0].Edit, ui::vkReturn);
    EXPECT_TRUE(Tree().Focused());
    EXPECT_EQ(Tree().TopLevelCount(), 3);
    Proceed();
    EXPECT_TRUE(form->MemoLicense.Focused());
}

}  // namespace
