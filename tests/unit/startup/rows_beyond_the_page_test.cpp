// Folder rows (a support DLL adds folders) and file type boxes beyond what
// fits above Back, Proceed and Abort: the rows scroll in a pane, and no
// control is covered or leaves the window, at 96, 144 and 192 dpi; up to
// seven rows stay where the pages put them. The keyboard reaches every row:
// Tab, Shift+Tab and accelerators bring a row into view; so do the mouse
// wheel and the scroll bar.
#include <gtest/gtest.h>

#include "tests/unit/startup/setup_fixture.h"

namespace {

using startup_test::SetupRun;

// Letters no fixed control of the folders page marks (Application, Shared,
// menu, Back, Proceed, Abort).
constexpr std::string_view FreeLetters = "CDEFGHIJKLNOQTUVWXYZ0123456789";

// What the test DLL answers GetInstallFolders with: `count` folders besides
// the package's three, captioned "Extra &C:", "Extra &D:" ...
std::string ExtraFolders(size_t count) {
    std::string text;
    for (size_t i = 0; i < count; ++i) {
        std::string n = std::to_string(i);
        text += "%EXTRA" + n + "%|Extra &" + std::string(1, FreeLetters[i]) + ":|C:\\Extra\\" + n + "|";
    }
    return text;
}

package::TFileType NumberedType(size_t i) {
    return startup_test::SheetType(".t" + std::to_string(i), i % 2 == 0, "Tally sheet " + std::to_string(i));
}

class RowsBeyondThePage : public SetupRun {
protected:
    // A fresh run with `folders` install folders (at least the package's
    // three) and `types` file types, at `dpi`.
    void StartWith(size_t folders, size_t types, int dpi = 96) {
        form.reset();
        sim.SetDpi(ui::Dpi(dpi));
        startup_test::SetDllBehaviour("GetInstallFolders=" + ExtraFolders(folders - 3));
        auto draft = Draft(true);
        for (size_t i = 0; i < types; ++i) draft.FileTypes.push_back(NumberedType(i));
        Start(draft);
        ASSERT_EQ(form->Package().SpecialFolders.Count(), folders);
    }
    const std::vector<wizard::BrowseRow>& Rows() { return form->Advanced().FolderRows(); }
    const ui::RowPane& Pane() { return form->Advanced().Rows(); }
    bool BarShown() { return Pane().Bar() && Pane().Bar()->Visible(); }
    ui::Control* Focused() { return form->ActiveControl(); }

    // What the window shows, in pixels as the backend reports it: every
    // visible control inside the client area; none over Back, Proceed or
    // Abort; no two of the rows' controls and the scroll bar over each other.
    void ExpectNothingCoveredOrOutside() {
        ui::WindowFacts window = sim.Inspect(*form);
        ui::Rect client{0, 0, window.ClientSize.Width, window.ClientSize.Height};
        std::vector<ui::Rect> buttons;
        for (ui::Control* b : {&form->BtnBack, &form->BtnProceed, &form->BtnAbort}) {
            ASSERT_TRUE(b->Visible());
            buttons.push_back(sim.Inspect(*b).Bounds);
        }
        std::vector<std::pair<ui::Control*, ui::Rect>> rows;
        for (ui::Control* c : form->Controls()) {
            if (!c->Visible()) continue;
            ui::Rect shown = sim.Inspect(*c).Bounds;
            EXPECT_TRUE(shown.Left >= 0 && shown.Top >= 0 && shown.Right() <= client.Right() &&
                        shown.Bottom() <= client.Bottom())
                << "\"" << c->Caption() << "\" leaves the window";
            bool isButton = c == &form->BtnBack || c == &form->BtnProceed || c == &form->BtnAbort;
            if (!isButton) {
                for (const ui::Rect& b : buttons)
                    EXPECT_FALSE(shown.Overlaps(b)) << "\"" << c->Caption() << "\" covers a button";
            }
            if (Pane().Holds(*c) || c == Pane().Bar()) rows.emplace_back(c, shown);
        }
        for (size_t i = 0; i < rows.size(); ++i)
            for (size_t j = i + 1; j < rows.size(); ++j)
                EXPECT_FALSE(rows[i].second.Overlaps(rows[j].second))
                    << "\"" << rows[i].first->Caption() << "\" and \"" << rows[j].first->Caption() << "\" overlap";
    }
    // Each row in view, its controls visible, the others hidden.
    void ExpectRowsShownFrom(size_t first, size_t shown) {
        for (size_t i = 0; i < Rows().size(); ++i) {
            bool inView = i >= first && i < first + shown;
            EXPECT_EQ(Rows()[i].Edit->Visible(), inView) << "row " << i;
            EXPECT_EQ(Rows()[i].Label->Visible(), inView) << "row " << i;
            EXPECT_EQ(Rows()[i].Button->Visible(), inView) << "row " << i;
        }
    }
    void Press(ui::Key key, ui::ShiftState shift = 0) {
        ASSERT_NE(Focused(), nullptr);
        sim.PressKey(*Focused(), key, shift);
    }
};

class RowsAtDpi : public RowsBeyondThePage, public ::testing::WithParamInterface<int> {};

TEST_P(RowsAtDpi, NoControlIsCoveredOrOutsideTheWindowHoweverManyRows) {
    struct Case {
        size_t folders, types;
    } cases[] = {{3, 0}, {7, 7}, {8, 8}, {30, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.folders << " folders, " << c.types << " file types");
        StartWith(c.folders, c.types, GetParam());
        sim.Click(form->BtnAdvanced);
        ASSERT_EQ(Rows().size(), c.folders);
        ExpectNothingCoveredOrOutside();
        EXPECT_EQ(BarShown(), c.folders > 7);
        if (c.folders > 7) {
            // The scroll bar at the right, where the buttons of the rows were:
            // they move left, the edits narrow.
            EXPECT_EQ(Pane().Bar()->BoundsRect(), (ui::Rect{488, 70, 17, 189}));
            EXPECT_EQ(Rows()[0].Button->BoundsRect(), (ui::Rect{452, 70, 35, 21}));
            EXPECT_EQ(Rows()[0].Edit->BoundsRect(), (ui::Rect{170, 70, 281, 21}));
        }
        ExpectRowsShownFrom(0, 7);
        for (size_t i = 0; i < std::min<size_t>(c.folders, 7); ++i) {
            int top = 70 + 28 * int(i);
            EXPECT_EQ(Rows()[i].Edit->Top(), top);
            if (c.folders <= 7) {
                EXPECT_EQ(Rows()[i].Edit->BoundsRect(), (ui::Rect{170, top, 299, 21}));
                EXPECT_EQ(Rows()[i].Button->BoundsRect(), (ui::Rect{470, top, 35, 21}));
            }
        }

        sim.Click(form->BtnProceed);
        const auto& boxes = form->Advanced().TypeBoxes();
        if (c.types == 0) {
            EXPECT_TRUE(form->TreeComponents.Visible());
            continue;
        }
        ASSERT_EQ(boxes.size(), c.types);
        ExpectNothingCoveredOrOutside();
        int top = form->LabelIdentity.BoundsRect().Bottom() + 7;
        size_t fit = 0;
        for (size_t i = 0; i < boxes.size(); ++i, top += boxes[0]->Height() + 7) {
            if (top + boxes[i]->Height() <= form->BtnBack.Top() - 7) ++fit;
            if (i < 7) {
                EXPECT_EQ(boxes[i]->BoundsRect(), (ui::Rect{28, top, 334, boxes[0]->Height()})) << i;
            }
        }
        EXPECT_GE(fit, 7u);
        for (size_t i = 0; i < boxes.size(); ++i) EXPECT_EQ(boxes[i]->Visible(), i < fit) << "box " << i;
        EXPECT_EQ(BarShown(), c.types > fit);
    }
}

INSTANTIATE_TEST_SUITE_P(Dpi, RowsAtDpi, ::testing::Values(96, 144, 192),
                         [](const auto& info) { return std::to_string(info.param) + "dpi"; });

TEST_F(RowsBeyondThePage, TabAndShiftTabBringEachRowIntoView) {
    StartWith(30, 0);
    sim.Click(form->BtnAdvanced);
    ASSERT_EQ(Focused(), Rows()[0].Edit);
    // Down every row, edit and "..." in turn, then on to Back.
    for (size_t i = 0; i < Rows().size(); ++i) {
        SCOPED_TRACE(i);
        for (ui::Control* c :
             {static_cast<ui::Control*>(Rows()[i].Edit), static_cast<ui::Control*>(Rows()[i].Button)}) {
            ASSERT_EQ(Focused(), c);
            EXPECT_TRUE(c->Visible());
            EXPECT_TRUE(Rows()[i].Label->Visible());
            Press(ui::vkTab);
        }
        // The last row reached is at the bottom, once the rows scroll.
        size_t reached = std::min(i + 1, Rows().size() - 1);
        ExpectRowsShownFrom(reached < 7 ? 0 : reached - 6, 7);
    }
    EXPECT_EQ(Focused(), &form->BtnBack);
    ExpectNothingCoveredOrOutside();
    // Shift+Tab from Back is the last row's "..."; Tab round from Abort the
    // first row's edit, with the rows back at the top.
    Press(ui::vkTab, ui::ssShift);
    EXPECT_EQ(Focused(), Rows()[29].Button);
    ExpectRowsShownFrom(23, 7);
    Press(ui::vkTab);
    Press(ui::vkTab);
    Press(ui::vkTab);
    ASSERT_EQ(Focused(), &form->BtnAbort);
    Press(ui::vkTab);
    EXPECT_EQ(Focused(), Rows()[0].Edit);
    ExpectRowsShownFrom(0, 7);
    // Up from the first row shown into the one above it.
    for (int i = 0; i < 20; ++i) Press(ui::vkTab);
    ASSERT_EQ(Focused(), Rows()[10].Edit);
    ExpectRowsShownFrom(4, 7);
    for (int i = 0; i < 13; ++i) Press(ui::vkTab, ui::ssShift);
    EXPECT_EQ(Focused(), Rows()[3].Button);
    ExpectRowsShownFrom(3, 7);
}

TEST_F(RowsBeyondThePage, ARowsAcceleratorFocusesItsEditAndScrollsItIntoView) {
    StartWith(30, 0);
    sim.Click(form->BtnAdvanced);
    struct Case {
        size_t row;
        size_t first;  // the top row afterwards
    } cases[] = {{25, 19}, {29, 23}, {4, 4}, {0, 0}, {12, 6}};
    for (const Case& c : cases) {
        char letter = c.row < 3 ? "ASM"[c.row] : FreeLetters[c.row - 3];
        SCOPED_TRACE(std::string("Alt+") + letter);
        Press(ui::Key(letter), ui::ssAlt);
        EXPECT_EQ(Focused(), Rows()[c.row].Edit);
        ExpectRowsShownFrom(c.first, 7);
    }
    // The buttons' own accelerators are not taken by the rows.
    Press(ui::Key('B'), ui::ssAlt);
    EXPECT_TRUE(form->BtnInstall.Visible()) << "Alt+B went back to the welcome page";
}

TEST_F(RowsBeyondThePage, TheWheelAndTheScrollBarScrollAndTheFocusStaysInView) {
    StartWith(30, 0);
    sim.Click(form->BtnAdvanced);
    ui::Point overRows{300, 120};
    sim.TurnWheel(*form, overRows, -120);
    ExpectRowsShownFrom(1, 7);
    EXPECT_EQ(Focused(), Rows()[1].Edit) << "the focus goes with the row that went out of view";
    sim.TurnWheel(*form, overRows, -60);  // half a notch: nothing yet
    ExpectRowsShownFrom(1, 7);
    sim.TurnWheel(*form, overRows, -60 - 3 * 120);
    ExpectRowsShownFrom(5, 7);
    EXPECT_EQ(Pane().Bar()->Position(), 5);
    sim.TurnWheel(*form, {300, 280}, -120);  // over Proceed: the rows stay
    ExpectRowsShownFrom(5, 7);
    sim.TurnWheel(*form, overRows, 120 * 10);
    ExpectRowsShownFrom(0, 7);

    ui::ScrollBar& bar = *form->Advanced().Rows().Bar();
    EXPECT_EQ(bar.Max(), 23);
    EXPECT_EQ(bar.Page(), 7);
    sim.Scroll(bar, ui::saLineDown);
    ExpectRowsShownFrom(1, 7);
    sim.Scroll(bar, ui::saPageDown);
    ExpectRowsShownFrom(8, 7);
    sim.Scroll(bar, ui::saBottom);
    ExpectRowsShownFrom(23, 7);
    EXPECT_EQ(Focused(), Rows()[23].Edit);
    sim.Scroll(bar, ui::saPageUp);
    ExpectRowsShownFrom(16, 7);
    EXPECT_EQ(Focused(), Rows()[22].Edit);
    sim.Scroll(bar, ui::saThumb, 11);
    ExpectRowsShownFrom(11, 7);
    sim.Scroll(bar, ui::saTop);
    ExpectRowsShownFrom(0, 7);
    ExpectNothingCoveredOrOutside();
}

TEST_F(RowsBeyondThePage, APathTypedInARowFarDownIsStoredAndTheRowsComeBackAtTheTop) {
    StartWith(12, 0);
    sim.Click(form->BtnAdvanced);
    Press(ui::Key(FreeLetters[11 - 3]), ui::ssAlt);
    ASSERT_EQ(Focused(), Rows()[11].Edit);
    sim.TypeText(*Rows()[11].Edit, "D:\\Far\\Down\\");
    sim.Click(form->BtnProceed);
    EXPECT_EQ(form->Package().SpecialFolders[11].Folder.Path, "D:\\Far\\Down");
    sim.Click(form->BtnBack);
    ASSERT_EQ(Rows().size(), 12u);
    ExpectRowsShownFrom(0, 7);
    EXPECT_EQ(Focused(), Rows()[0].Edit);
    EXPECT_EQ(Rows()[11].Edit->Text(), "D:\\Far\\Down");
    sim.Click(form->BtnBack);
    EXPECT_FALSE(BarShown()) << "the welcome page has no scroll bar";
}

TEST_F(RowsBeyondThePage, TheFileTypeBoxesScrollWithTheKeyboardToo) {
    StartWith(3, 30);
    sim.Click(form->BtnAdvanced);
    sim.Click(form->BtnProceed);
    const auto& boxes = form->Advanced().TypeBoxes();
    ASSERT_EQ(Focused(), boxes[0]);
    for (size_t i = 1; i < boxes.size(); ++i) {
        Press(ui::vkTab);
        ASSERT_EQ(Focused(), boxes[i]);
        EXPECT_TRUE(boxes[i]->Visible());
    }
    Press(ui::vkSpace);
    EXPECT_EQ(boxes[29]->Checked(), !NumberedType(29).Register);
    ExpectNothingCoveredOrOutside();
    sim.Click(form->BtnProceed);
    EXPECT_EQ(form->Package().FileTypes[29].second.Register, !NumberedType(29).Register);
}

}  // namespace
