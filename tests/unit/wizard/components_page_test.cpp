// The components page over the headless window: the state images, toggling
// by mouse and keyboard, the dependency closure, Back and Proceed, the detail
// view of the full form and the size line.
#include <gtest/gtest.h>

#include "package/entries.h"
#include "package/writer/writer.h"
#include "tests/support/scratch_sandbox.h"
#include "tests/unit/wizard/wizard_fixture.h"
#include "wizard/component_state.h"
#include "wizard/components_page.h"
#include "wizard/size_line.h"

namespace {

using package::TComponent;
using package::TComponentFolder;

// --- The state image rule ------------------------------------------------

struct StateCase {
    // The flags of a component, followed by the state image expected for them.
    bool Required, Visible, Selected, PreviouslyInstalled;
    int Image;
};

class StateImageRule : public ::testing::TestWithParam<StateCase> {};

// Required is looked at first and gives 4. A visible component shows 2 when selected, else 5 when
// it was installed before, else 1. A hidden one shows 4 when selected and 3 when not, and its
// earlier installation makes no difference.
TEST_P(StateImageRule, FirstMatchingRowWins) {
    const StateCase& c = GetParam();
    TComponent component;
    component.Required = c.Required;
    component.Visible = c.Visible;
    component.Selected = c.Selected;
    component.PreviouslyInstalled = c.PreviouslyInstalled;
    EXPECT_EQ(wizard::StateImageOf(component), c.Image);
}

// All eight combinations without Required are listed, and three with it, among them a visible
// component that is not selected: it still shows 4.
INSTANTIATE_TEST_SUITE_P(
    Rows, StateImageRule,
    ::testing::Values(StateCase{true, false, false, false, 4}, StateCase{true, true, true, true, 4},
                      StateCase{true, true, false, true, 4}, StateCase{false, true, true, false, 2},
                      StateCase{false, true, true, true, 2}, StateCase{false, true, false, true, 5},
                      StateCase{false, true, false, false, 1}, StateCase{false, false, true, true, 4},
                      StateCase{false, false, true, false, 4}, StateCase{false, false, false, true, 3},
                      StateCase{false, false, false, false, 3}));

// --- The size text and percent -------------------------------------------

struct SizeCase {
    // A size in bytes and its text with a point as the decimal separator.
    int64_t Total;
    const char* Text;
};

class SizeTextBoundaries : public ::testing::TestWithParam<SizeCase> {};

// A unit is kept up to and including 1024 of it: 1048576 bytes are still "1024.00 kB", and one
// byte more makes "1.00 MB". Comparing with "greater or equal" would break the rows that lie on a
// boundary.
TEST_P(SizeTextBoundaries, UnitChangesOnlyAboveTheBoundary) {
    EXPECT_EQ(wizard::SizeText(GetParam().Total, '.'), GetParam().Text);
}

// The last two totals are 2^31 + 1 and 2^32 + 1, which no longer fit a signed and an unsigned
// 32-bit number. Cut to 32 bits, the last would be a single byte.
INSTANTIATE_TEST_SUITE_P(Boundaries, SizeTextBoundaries,
                         ::testing::Values(SizeCase{0, "0.00 kB"}, SizeCase{512, "0.50 kB"},
                                           SizeCase{1048576, "1024.00 kB"}, SizeCase{1048577, "1.00 MB"},
                                           SizeCase{1073741824, "1024.00 MB"}, SizeCase{1073741825, "1.00 GB"},
                                           SizeCase{2147483649LL, "2.00 GB"}, SizeCase{4294967297LL, "4.00 GB"}));

// 1572864 is one and a half times 1048576; just the separator differs from the rows above.
TEST(SizeText, TakesTheUsersDecimalSeparator) { EXPECT_EQ(wizard::SizeText(1572864, ','), "1,50 MB"); }

struct PercentCase {
    // Total and Free are bytes, Percent is the expected whole number.
    int64_t Total, Free, Percent;
};

class SizePercentCases : public ::testing::TestWithParam<PercentCase> {};

// The free space is divided by 100 first and the total by that result, both in whole numbers.
// Dividing in another order would round differently: 5 bytes of 101 give 5 / (101 / 100) = 5 / 1 =
// 5.
TEST_P(SizePercentCases, IsTheTotalOverAHundredthOfTheFreeSpace) {
    EXPECT_EQ(wizard::SizePercent(GetParam().Total, GetParam().Free), GetParam().Percent);
}

// With 100 bytes free or fewer the answer is a fixed 99, even for a total of 0, which also keeps 0
// / 100 from becoming the divisor. In the last two rows the divisor is 2147483647 / 100 =
// 21474836, which gives 100 and 200: the result is not held at 100.
INSTANTIATE_TEST_SUITE_P(Cases, SizePercentCases,
                         ::testing::Values(PercentCase{0, 100, 99}, PercentCase{0, 0, 99}, PercentCase{5, 101, 5},
                                           PercentCase{900, 1000, 90}, PercentCase{910, 1000, 91},
                                           PercentCase{2147483649LL, 2147483647, 100},
                                           PercentCase{4294967297LL, 2147483647, 200}));

// --- The page ---------------------------------------------------------------

std::unique_ptr<TComponentFolder> Folder(std::string raw, const std::vector<package::Entry>& entries = {}) {
    // Makes a folder for the component tree. The raw name may hold a placeholder such as
    // %APPFOLDER%; the path that the tree shows is the key under which a test adds the folder to
    // its parent's Children.
    auto folder = std::make_unique<TComponentFolder>();
    folder->RawName = std::move(raw);
    if (!entries.empty()) folder->Entries = package::EncodeEntries(entries);
    return folder;
}

// Builds a component that is neither required nor installed before. The numbers in needs are
// positions in the component list, counted from 0.
TComponent Component(std::string name, bool visible, bool selected, std::vector<uint8_t> needs = {}) {
    TComponent c;
    c.Name = std::move(name);
    // Reads c.Name, since the parameter has been moved from by now.
    c.Description = "About " + c.Name;
    c.Visible = visible;
    c.Selected = selected;
    c.Dependencies = std::move(needs);
    return c;
}

package::FileEntry File(uint16_t number) { return {0, number}; }

// The base fixture supplies the window and its simulated user, this one the component list, the
// file table and a sandbox disk. A test fills components, calls Open, then acts through sim and
// reads the result from the window or from the components themselves.
class ComponentsPageTest : public wizard_test::WizardWindow {
protected:
    test_support::ScratchSandbox sandbox;
    std::vector<std::string> texts = package::writer::DefaultTexts();
    // The page works on this very list: clicks change the flags that the tests read here.
    // Components are therefore added before Open, as growing the vector later could move them in
    // memory.
    std::vector<TComponent> components;
    package::FileTable files;
    // Declared after the data it works on, so it is destroyed before them.
    std::unique_ptr<wizard::ComponentsPage> page;
    int proceeded = 0;

    void SetUp() override {
        WizardWindow::SetUp();
        // File numbers run through the temporary names first: 0 is readme.txt, 1 is tool.exe and 6
        // is uninstall.exe. FileSizes follows the same numbering, so its seven sizes cover one
        // temporary and six ordinary files.
        files.TempFileNames = {"readme.txt"};
        files.FileNames = {"tool.exe", "manual.hlp", "big1.dat", "big2.dat", "one.dat", "uninstall.exe"};
        files.FileSizes = {10, 1000, 2000, 1 << 30, 1 << 30, 1, 50};
        // Plenty of room, so that a test has to ask for a tight disk itself.
        SetFreeSpace(uint64_t(1) << 40);
    }

    // The sandbox's files take some room of its disk: the limit is set so
    // that exactly `bytes` are left.
    void SetFreeSpace(uint64_t bytes) {
        // The limit is raised far up before measuring, because the used space is worked out as the
        // limit less what is free. A low limit left from an earlier call could otherwise distort
        // the result.
        sandbox->Files().SetDiskLimit(uint64_t(1) << 50);
        uint64_t used = (uint64_t(1) << 50) - sandbox->Files().FreeSpace("C:\\").value();
        sandbox->Files().SetDiskLimit(used + bytes);
    }

    // Builds the page and shows its short form as the wizard would. The states are worked out
    // before the tree is filled, so that its nodes get the right images from the start; the click
    // on the Components button comes last, when the tree is ready to be shown.
    void Open(char separator = '.') {
        page = std::make_unique<wizard::ComponentsPage>(
            window,
            wizard::ComponentsSources{components, files, texts, [] { return std::string("C:\\Program Files\\Tally"); },
                                      sandbox->Files(), separator});
        page->OnProceed = [this] { ++proceeded; };
        // Wired to the window's real button as well, so a test can leave the page with Back and
        // enter it again by a click.
        window.BtnComponents.OnClick = [this](ui::Control&) { page->BtnComponentsClick(); };
        page->UpdateComponentStates();
        // True lists the visible components alone; false adds the hidden ones.
        page->FillComponentTree(true);
        window.HasComponents = true;
        page->BtnComponentsClick();
    }

    // The size line as the default texts write it.
    static std::string Line(const std::string& size, int percent) {
        return "Space required: " + size + " (" + std::to_string(percent) + "% of the free space on the drive)";
    }

    // Counts the nodes at the top of the tree, not the components: in the short form a hidden
    // component has no node, and the ones after it move up.
    ui::TreeNode& Node(int index) { return window.TreeComponents.TopLevelItem(index); }

    // State images of the top-level nodes from top to bottom; detail nodes are left out.
    std::vector<int> States() {
        std::vector<int> states;
        for (ui::TreeNode* n = window.TreeComponents.GetFirstNode(); n; n = n->GetNextSibling())
            states.push_back(n->StateIndex());
        return states;
    }

    // Texts of the direct children, without what lies below them.
    std::vector<std::string> Captions(const ui::TreeNode& parent) {
        std::vector<std::string> captions;
        for (ui::TreeNode* n = parent.GetFirstChild(); n; n = n->GetNextSibling()) captions.push_back(n->Text());
        return captions;
    }
};

TEST_F(ComponentsPageTest, TheShortFormListsTheVisibleComponentsWithTheirStateImages) {
    components.push_back(Component("Program", true, true));
    components.push_back(Component("Hidden core", false, true));
    components.push_back(Component("Help", true, false));
    components.back().PreviouslyInstalled = true;
    Open();
    ASSERT_EQ(window.TreeComponents.TopLevelCount(), 2);
    EXPECT_EQ(Node(0).Text(), "Program");
    // Help is the third component but the second node, as "Hidden core" is left out.
    EXPECT_EQ(Node(1).Text(), "Help");
    // 2 is a chosen component, 5 one that was installed before and is not chosen now.
    EXPECT_EQ(States(), (std::vector<int>{2, 5}));
    EXPECT_EQ(Node(0).ImageIndex(), 0);
    EXPECT_EQ(Node(0).SelectedIndex(), 0);
    for (ui::Control* shown :
         std::initializer_list<ui::Control*>{&window.TreeComponents, &window.MemoComponent, &window.LabelLicense,
                                             &window.BtnBack, &window.BtnProceed, &window.BtnAbort})
        EXPECT_TRUE(shown->Visible());
    // The detail box belongs to the full form, and the Install button to the page that the
    // components page covers.
    EXPECT_FALSE(window.CheckComponentsDetail.Visible());
    EXPECT_FALSE(window.BtnInstall.Visible());
    ASSERT_TRUE(window.TreeComponents.Images());
    EXPECT_EQ(window.TreeComponents.Images()->Count(), 6);
    EXPECT_EQ(window.TreeComponents.StateImages()->Count(), 6);
}

// A needs B and B needs C. Choosing A must reach C through B, which a look at the direct
// dependencies alone would miss.
TEST_F(ComponentsPageTest, ADependencyChainClosesAndOpensAgainWithTheChoice) {
    components.push_back(Component("A", true, false, {1}));
    components.push_back(Component("B", true, false, {2}));
    components.push_back(Component("C", true, false));
    Open();
    EXPECT_EQ(States(), (std::vector<int>{1, 1, 1}));
    sim.ClickStateIcon(window.TreeComponents, Node(0));
    // B and C turn to 4, the image of a required component, though nobody clicked them.
    EXPECT_EQ(States(), (std::vector<int>{2, 4, 4}));
    EXPECT_TRUE(components[1].Required && components[2].Required);
    // A required component stays as it is when clicked.
    sim.ClickStateIcon(window.TreeComponents, Node(2));
    // Being required is kept apart from the user's own choice. Selected stays false, which is why
    // C falls back to 1 once A is given up.
    EXPECT_FALSE(components[2].Selected);
    EXPECT_EQ(States(), (std::vector<int>{2, 4, 4}));
    sim.ClickStateIcon(window.TreeComponents, Node(0));
    EXPECT_EQ(States(), (std::vector<int>{1, 1, 1}));
}

// A double click on a box is one choice, as a single click is.
TEST_F(ComponentsPageTest, ADoubleClickOnABoxTogglesItOnce) {
    components.push_back(Component("A", true, false));
    components.push_back(Component("B", true, true));
    Open();
    // One node starts unselected and the other selected, so a second toggle, which would undo the
    // first, shows in either direction.
    sim.DoubleClickStateIcon(window.TreeComponents, Node(0));
    sim.DoubleClickStateIcon(window.TreeComponents, Node(1));
    EXPECT_EQ(States(), (std::vector<int>{2, 1}));
    EXPECT_TRUE(components[0].Selected);
    EXPECT_FALSE(components[1].Selected);
}

TEST_F(ComponentsPageTest, AComponentTheUserMayNotChooseCannotBeToggled) {
    components.push_back(Component("Visible", true, false));
    components.push_back(Component("Fixed", false, true));
    Open();
    // Refilled with the hidden components, as there would otherwise be no node for "Fixed" to
    // click on.
    page->FillComponentTree(false);
    sim.ClickStateIcon(window.TreeComponents, Node(1));
    EXPECT_TRUE(components[1].Selected);
    // 4 is also the image of a hidden component that is selected.
    EXPECT_EQ(States(), (std::vector<int>{1, 4}));
}

TEST_F(ComponentsPageTest, SpaceAndEnterToggleTheFocusedComponentAndAreAlwaysConsumed) {
    components.push_back(Component("A", true, false));
    Open();
    sim.SelectNode(window.TreeComponents, &Node(0));
    sim.PressKey(window.TreeComponents, ui::vkSpace);
    EXPECT_TRUE(components[0].Selected);
    sim.PressKey(window.TreeComponents, ui::vkReturn);
    EXPECT_FALSE(components[0].Selected);
    // Return would normally press the form's default button, so the tree has to consume the key,
    // or choosing a component would start the installation.
    EXPECT_EQ(proceeded, 0) << "Enter reached the default button";
}

TEST_F(ComponentsPageTest, BackRestoresEveryChoiceAndProceedKeepsThem) {
    components.push_back(Component("A", true, true));
    components.push_back(Component("B", true, false));
    Open();
    // One choice is taken away and one added, so Back has to restore in both directions.
    sim.ClickStateIcon(window.TreeComponents, Node(0));
    sim.ClickStateIcon(window.TreeComponents, Node(1));
    sim.Click(window.BtnBack);
    EXPECT_TRUE(components[0].Selected);
    EXPECT_FALSE(components[1].Selected);
    // The images must follow the restored flags; restoring the components alone would leave the
    // tree showing the old choice.
    EXPECT_EQ(States(), (std::vector<int>{2, 1}));
    EXPECT_TRUE(window.BtnInstall.Visible());
    EXPECT_FALSE(window.TreeComponents.Visible() || window.LabelLicense.Visible() || window.BtnBack.Visible());

    // Entering again after Back shows that the page can be used more than once, with the restored
    // choice as its new starting point.
    sim.Click(window.BtnComponents);
    sim.ClickStateIcon(window.TreeComponents, Node(1));
    sim.Click(window.BtnProceed);
    EXPECT_EQ(proceeded, 1);
    EXPECT_TRUE(components[1].Selected);
    EXPECT_FALSE(window.TreeComponents.Visible() || window.BtnProceed.Visible() || window.BtnAbort.Visible());
    // Unlike Back, which hides the size line's label, Proceed leaves it visible.
    EXPECT_TRUE(window.LabelLicense.Visible());
}

TEST_F(ComponentsPageTest, TheFocusedNodeShowsItsComponentsDescription) {
    components.push_back(Component("A", true, false));
    components[0].Folders->Children.emplace_back("C:\\App", Folder("%APPFOLDER%", {File(1)}));
    components.push_back(Component("B", true, false));
    Open();
    // The short form has no detail view, so a test that needs folder nodes goes to the full form
    // first. Null means that Back has no further route to run.
    page->ShowFullForm(nullptr);
    window.CheckComponentsDetail.SetChecked(true);
    sim.SelectNode(window.TreeComponents, &Node(1));
    EXPECT_EQ(window.MemoComponent.Text(), "About B");
    // The way down is component, folder, file. A file has no description of its own; the page
    // shows that of the component at the top of its branch.
    sim.SelectNode(window.TreeComponents, Node(0).GetFirstChild()->GetFirstChild());
    EXPECT_EQ(window.MemoComponent.Text(), "About A");
}

TEST_F(ComponentsPageTest, TheDetailViewShowsFoldersThenEntriesInTheirOrder) {
    components.push_back(Component("Program", true, true));
    auto top = Folder("%APPFOLDER%", {File(2)});
    package::ShortcutEntry shortcut;
    shortcut.Target = 1;
    // This name must not turn up in the tree: a shortcut is shown by the name of its target file.
    shortcut.Name = "My Tool";
    package::UrlEntry url;
    url.Address = "http://brindle.example";
    url.Name = "Brindle on the web";
    top->Children.emplace_back("Bin", Folder("Bin", {shortcut, File(1), url}));
    components[0].Folders->Children.emplace_back("C:\\Program Files\\Tally", std::move(top));
    Open();
    page->ShowFullForm(nullptr);
    EXPECT_TRUE(window.CheckComponentsDetail.Visible());
    EXPECT_FALSE(window.CheckComponentsDetail.Checked());
    // Before the details exist there is nothing to expand, so the tree draws no expand buttons at
    // its top level.
    EXPECT_FALSE(window.TreeComponents.ShowRoot());

    window.CheckComponentsDetail.SetChecked(true);
    EXPECT_TRUE(page->DetailBuilt());
    EXPECT_TRUE(window.TreeComponents.ShowRoot());
    ui::TreeNode& folder = *Node(0).GetFirstChild();
    EXPECT_EQ(folder.Text(), "C:\\Program Files\\Tally");
    EXPECT_EQ(folder.ImageIndex(), 1);
    EXPECT_EQ(folder.SelectedIndex(), 2);
    // Bin comes before manual.hlp because a folder's subfolders are listed ahead of its own
    // entries.
    EXPECT_EQ(Captions(folder), (std::vector<std::string>{"Bin", "manual.hlp"}));
    ui::TreeNode& bin = *folder.GetFirstChild();
    // The first "tool.exe" is the shortcut, under its target's name, the second the file itself. A
    // web link goes by its own name.
    EXPECT_EQ(Captions(bin), (std::vector<std::string>{"tool.exe", "tool.exe", "Brindle on the web"}));
    std::vector<int> images, states;
    for (ui::TreeNode* n = bin.GetFirstChild(); n; n = n->GetNextSibling()) {
        images.push_back(n->ImageIndex());
        EXPECT_FALSE(n->HasStateImage());
        // Detail nodes carry neither a state image nor a component, so there is nothing on them to
        // toggle.
        EXPECT_EQ(n->Data, nullptr);
    }
    // Images by kind of entry, in the order they were added: 4 for the shortcut, 3 for the file, 5
    // for the web link.
    EXPECT_EQ(images, (std::vector<int>{4, 3, 5}));
    EXPECT_TRUE(Node(0).Expanded() && folder.Expanded() && bin.Expanded());

    // Switching the details off collapses the nodes and keeps them; folder and bin are references
    // to nodes that must outlive this call.
    window.CheckComponentsDetail.SetChecked(false);
    EXPECT_FALSE(window.TreeComponents.ShowRoot());
    EXPECT_FALSE(Node(0).Expanded() || folder.Expanded() || bin.Expanded());
    EXPECT_EQ(Node(0).Count(), 1) << "the detail nodes are built once";
    window.CheckComponentsDetail.SetChecked(true);
    // A second folder node would appear here if switching on built the details again.
    EXPECT_EQ(Node(0).Count(), 1);
}

// Every node below the top level, in the order the tree holds them, each
// written with its depth: "..manual.hlp" is a grandchild of a component.
std::vector<std::string> Outline(const ui::TreeView& tree) {
    std::vector<std::string> lines;
    // A lambda cannot name itself, so it is passed to itself as self. The return type is written
    // out because the recursive call stands inside the body it would be deduced from.
    auto walk = [&](auto& self, const ui::TreeNode& node, const std::string& depth) -> void {
        for (ui::TreeNode* child = node.GetFirstChild(); child; child = child->GetNextSibling()) {
            lines.push_back(depth + child->Text());
            self(self, *child, depth + ".");
        }
    };
    for (ui::TreeNode* top = tree.GetFirstNode(); top; top = top->GetNextSibling()) {
        lines.push_back(top->Text());
        walk(walk, *top, ".");
    }
    return lines;
}

// Covers several components, two folders in one component, and a subfolder within a subfolder. The
// sequence is checked as a whole, so a node under the wrong parent shows as well as one in the
// wrong order.
TEST_F(ComponentsPageTest, EachFoldersSubfoldersComeBeforeItsEntriesInEveryComponentAndLevel) {
    components.push_back(Component("Program", true, true));
    auto app = Folder("%APPFOLDER%", {File(1), File(2)});
    auto bin = Folder("Bin", {File(3)});
    bin->Children.emplace_back("Plugins", Folder("Plugins", {File(4)}));
    app->Children.emplace_back("Bin", std::move(bin));
    // Number 0 is a temporary file, so readme.txt proves that names from both lists of the table
    // are found.
    app->Children.emplace_back("Docs", Folder("Docs", {File(0)}));
    components[0].Folders->Children.emplace_back("C:\\Program Files\\Tally", std::move(app));
    components[0].Folders->Children.emplace_back("C:\\Windows\\System", Folder("%SYSTEM%", {File(6)}));
    // A component without folders stands between two that have some: it must add its own line and
    // nothing more, and not disturb the next one.
    components.push_back(Component("Empty", true, false));
    components.push_back(Component("Extras", true, false));
    auto extras = Folder("%APPFOLDER%", {File(5)});
    extras->Children.emplace_back("Samples", Folder("Samples", {File(3)}));
    components[2].Folders->Children.emplace_back("C:\\Program Files\\Tally", std::move(extras));
    Open();
    page->ShowFullForm(nullptr);
    window.CheckComponentsDetail.SetChecked(true);
    EXPECT_EQ(Outline(window.TreeComponents),
              (std::vector<std::string>{"Program", ".C:\\Program Files\\Tally", "..Bin", "...Plugins", "....big2.dat",
                                        "...big1.dat", "..Docs", "...readme.txt", "..tool.exe", "..manual.hlp",
                                        ".C:\\Windows\\System", "..uninstall.exe", "Empty", "Extras",
                                        ".C:\\Program Files\\Tally", "..Samples", "...big1.dat", "..one.dat"}));
}

TEST_F(ComponentsPageTest, KeysOnDetailNodesChangeNothingAndAreConsumed) {
    components.push_back(Component("Program", true, false));
    components[0].Folders->Children.emplace_back("C:\\App", Folder("%APPFOLDER%", {File(1)}));
    Open();
    page->ShowFullForm(nullptr);
    window.CheckComponentsDetail.SetChecked(true);
    ui::TreeNode* file = Node(0).GetFirstChild()->GetFirstChild();
    // Guards the key presses below, which need a real node to act on.
    ASSERT_NE(file, nullptr);
    for (ui::Key key : {ui::vkSpace, ui::vkReturn}) {
        // The file is focused anew for each key, so the second does not depend on what the first
        // did to the focus.
        sim.SelectNode(window.TreeComponents, file);
        sim.PressKey(window.TreeComponents, key);
        EXPECT_FALSE(components[0].Selected);
    }
    // Nothing can be toggled on a file node, yet Return must be consumed here too and not reach
    // the default button.
    EXPECT_EQ(proceeded, 0);
}

TEST_F(ComponentsPageTest, BackOnTheFullFormRestoresRunsTheAdvancedRouteAndRebuildsTheShortTree) {
    components.push_back(Component("Visible", true, false));
    components.push_back(Component("Fixed", false, false));
    components[0].Folders->Children.emplace_back("C:\\App", Folder("%APPFOLDER%", {File(1)}));
    Open();
    int backs = 0;
    page->ShowFullForm([&] { ++backs; });
    // The full form lists the hidden component as well, which the short form leaves out.
    EXPECT_EQ(window.TreeComponents.TopLevelCount(), 2);
    window.CheckComponentsDetail.SetChecked(true);
    // A change is made on purpose, so that Back has something to undo.
    sim.ClickStateIcon(window.TreeComponents, Node(0));
    sim.Click(window.BtnBack);
    // The route given to ShowFullForm runs exactly once for one click.
    EXPECT_EQ(backs, 1);
    EXPECT_FALSE(components[0].Selected);
    EXPECT_FALSE(page->DetailBuilt());
    // Back to the short tree: the hidden component is gone, and so are the detail nodes, which
    // have to be built anew when they are next asked for.
    EXPECT_EQ(window.TreeComponents.TopLevelCount(), 1);
    EXPECT_EQ(Node(0).Count(), 0);
    EXPECT_FALSE(window.CheckComponentsDetail.Visible() || window.TreeComponents.Visible());
}

// Runtime is hidden and not selected and still counts, because Program requires it. Extra is
// neither chosen nor required, so its 1000 bytes stay out.
TEST_F(ComponentsPageTest, TheSizeLineSumsTheChosenAndRequiredFiles) {
    components.push_back(Component("Program", true, true, {1}));
    components[0].Folders->Children.emplace_back("C:\\App", Folder("%APPFOLDER%", {File(1), File(2)}));
    components.push_back(Component("Runtime", false, false));
    components[1].Folders->Children.emplace_back("C:\\App", Folder("%APPFOLDER%", {File(2)}));
    components.push_back(Component("Extra", true, false));
    components[2].Folders->Children.emplace_back("C:\\App", Folder("%APPFOLDER%", {File(1)}));
    Open();
    // 1000 + 2000 for Program, 2000 again for Runtime, which it needs.
    EXPECT_EQ(page->TotalSize(), 5000);
    // 5000 / 1024 = 4.88. The percentage comes out as 0 in whole numbers.
    EXPECT_EQ(window.LabelLicense.Caption(), Line("4.88 kB", 0));
    EXPECT_TRUE(window.LabelLicense.ParentFont());
}

TEST_F(ComponentsPageTest, TheSumKeepsItsSixtyFourBitsPastTwoAndFourGigabytes) {
    components.push_back(Component("Data", true, true));
    components[0].Folders->Children.emplace_back("C:\\Data", Folder("%APPFOLDER%", {File(3), File(4), File(5)}));
    components.push_back(Component("Twice", true, false));
    components[1].Folders->Children.emplace_back("C:\\Data", Folder("%APPFOLDER%", {File(3), File(4)}));
    Open(',');
    // 2^30 + 2^30 + 1, two more than the largest signed 32-bit number.
    EXPECT_EQ(page->TotalSize(), 2147483649LL);
    // The disk has 2^40 bytes free, but no more than MaxCountedFreeSpace enters the calculation.
    // With the real figure the percentage would be 0.
    EXPECT_EQ(window.LabelLicense.Caption(), Line("2,00 GB", 100));
    sim.ClickStateIcon(window.TreeComponents, Node(1));
    // Twice adds another 2^31 bytes and brings the sum to 2^32 + 1, past the unsigned 32-bit range
    // too.
    EXPECT_EQ(page->TotalSize(), 4294967297LL);
    EXPECT_EQ(window.LabelLicense.Caption(), Line("4,00 GB", 200));
}

TEST_F(ComponentsPageTest, TheLineTurnsRedAndBoldAbove90PercentAndBackBelow) {
    components.push_back(Component("A", true, true));
    components[0].Folders->Children.emplace_back("C:\\App", Folder("%APPFOLDER%", {File(1)}));  // 1000 bytes
    components.push_back(Component("B", true, false));
    components[1].Folders->Children.emplace_back("C:\\App", Folder("%APPFOLDER%", {File(0)}));  // 10 bytes
    SetFreeSpace(1100);                                                                         // 1000 / 11 = 90
    Open();
    // Exactly 90 percent is still shown in the ordinary font; the warning begins above it.
    EXPECT_TRUE(window.LabelLicense.ParentFont());
    sim.ClickStateIcon(window.TreeComponents, Node(1));  // 1010 / 11 = 91
    EXPECT_FALSE(window.LabelLicense.ParentFont());
    EXPECT_EQ(window.LabelLicense.Font().Color, ui::Rgb(255, 0, 0));
    EXPECT_TRUE(window.LabelLicense.Font().Has(ui::fsBold));
    sim.ClickStateIcon(window.TreeComponents, Node(1));
    EXPECT_TRUE(window.LabelLicense.ParentFont());
    // Going back below the limit must return the window's font in full, not just the colour.
    EXPECT_EQ(window.LabelLicense.Font(), window.Font());
}

// Nothing is selected and the total is 0, yet the fixed 99 percent applies, which lies above 90
// and so turns on the warning.
TEST_F(ComponentsPageTest, WithAHundredBytesFreeOrLessThePercentIs99AndRed) {
    components.push_back(Component("Empty", true, false));
    SetFreeSpace(100);
    Open();
    EXPECT_EQ(window.LabelLicense.Caption(), Line("0.00 kB", 99));
    EXPECT_TRUE(window.LabelLicense.Font().Has(ui::fsBold));
}

TEST_F(ComponentsPageTest, ADriveThatCannotBeQueriedCountsAsTheLargestFreeSpace) {
    // There is no drive Q: in the sandbox, and an empty path names no drive at all. Both count as
    // plenty of space, so an unknown drive does not raise a warning.
    EXPECT_EQ(wizard::FreeSpaceOfDrive(sandbox->Files(), "Q:\\App"), wizard::MaxCountedFreeSpace);
    EXPECT_EQ(wizard::FreeSpaceOfDrive(sandbox->Files(), ""), wizard::MaxCountedFreeSpace);
    // The drive letter is upper-cased; more than the largest counts as it.
    EXPECT_EQ(wizard::FreeSpaceOfDrive(sandbox->Files(), "c:\\anything"), wizard::MaxCountedFreeSpace);
    // Below the cap the real figure comes through unchanged.
    SetFreeSpace(5000);
    EXPECT_EQ(wizard::FreeSpaceOfDrive(sandbox->Files(), "c:\\anything"), 5000);
}

TEST_F(ComponentsPageTest, AnEntryNamingAFileBeyondTheTableIsTheDamagedPackagesError) {
    components.push_back(Component("A", true, true));
    // The table ends at number 6, so 99 has neither a name nor a size.
    components[0].Folders->Children.emplace_back("C:\\App", Folder("%APPFOLDER%", {File(99)}));
    // Built by hand rather than with Open, so that the expected exception can come from the one
    // call under test.
    page = std::make_unique<wizard::ComponentsPage>(
        window,
        wizard::ComponentsSources{components, files, texts, [] { return std::string("C:\\"); }, sandbox->Files(), '.'});
    EXPECT_THROW(page->UpdateSizeLine(), base::EDamagedPackage);
}

TEST_F(ComponentsPageTest, ADependencyBeyondTheListIsTheDamagedPackagesErrorNotACrash) {
    // The list has a single component, at position 0. Position 7 would be read past its end if it
    // were not checked.
    components.push_back(Component("A", true, true, {7}));
    page = std::make_unique<wizard::ComponentsPage>(
        window,
        wizard::ComponentsSources{components, files, texts, [] { return std::string("C:\\"); }, sandbox->Files(), '.'});
    // A plain try block instead of EXPECT_THROW, because the message is examined too.
    try {
        page->UpdateComponentStates();
        FAIL() << "no error";
    } catch (const base::EDamagedPackage& e) {
        // The message counts from 1: position 7 is reported as component number 8.
        EXPECT_NE(std::string(e.what()).find("component number 8"), std::string::npos) << e.what();
    }
}

}  // namespace
