// A pane of rows on either backend: rows that fit stay where they were put
// and no scroll bar is made; more rows show as many as fit beside the
// system's scroll bar, and Tab from the last row shown brings the next one
// into view, through the backend's own keyboard path.
#include <gtest/gtest.h>

#include "tests/support/ui_backend.h"
#include "ui/ui.h"

namespace {

class UiRowPane : public ::testing::Test {
protected:
    ui::Application app{test_support::MakeUiBackend()};
    ui::Backend& backend = app.GetBackend();
    ui::Form form{app};
    ui::RowPane pane{form};
    std::vector<ui::Edit*> edits;

    void SetUp() override {
        form.SetClientSize(511, 302);
        pane.SetArea({7, 70, 498, 189});
        form.Show();
        app.ProcessMessages();
    }
    // Rows of one edit each, 28 apart from the area's top.
    void AddRows(size_t count) {
        for (size_t i = 0; i < count; ++i) {
            ui::Edit& edit = form.Add<ui::Edit>();
            edit.SetText("row " + std::to_string(i));
            edit.SetBounds(170, 70 + 28 * int(edits.size()), 299, 21);
            edits.push_back(&edit);
            pane.AddRow({&edit});
        }
        app.ProcessMessages();
    }
    std::vector<bool> Shown() {
        std::vector<bool> shown;
        for (ui::Edit* edit : edits) shown.push_back(backend.Inspect(*edit).Visible);
        return shown;
    }
};

TEST_F(UiRowPane, RowsThatFitStayWhereTheyWerePut) {
    AddRows(7);
    EXPECT_FALSE(pane.Scrolls());
    EXPECT_EQ(pane.Bar(), nullptr);
    for (size_t i = 0; i < edits.size(); ++i) {
        EXPECT_EQ(edits[i]->Top(), 70 + 28 * int(i));
        EXPECT_TRUE(backend.Inspect(*edits[i]).Visible);
    }
}

TEST_F(UiRowPane, MoreRowsScrollBesideTheSystemsScrollBarAndTabBringsTheNextOneIntoView) {
    AddRows(12);
    ASSERT_TRUE(pane.Scrolls());
    ASSERT_NE(pane.Bar(), nullptr);
    ui::WindowFacts bar = backend.Inspect(*pane.Bar());
    EXPECT_EQ(bar.ClassName, "ScrollBar");
    EXPECT_TRUE(bar.Visible);
    EXPECT_EQ(pane.Bar()->Max(), 5);
    EXPECT_EQ(pane.Bar()->Page(), 7);
    EXPECT_EQ(Shown(),
              (std::vector<bool>{true, true, true, true, true, true, true, false, false, false, false, false}));

    backend.UserKey(*edits[6], ui::vkTab);
    EXPECT_TRUE(edits[7]->Focused());
    EXPECT_EQ(pane.FirstRow(), 1u);
    EXPECT_EQ(pane.Bar()->Position(), 1);
    EXPECT_EQ(Shown(),
              (std::vector<bool>{false, true, true, true, true, true, true, true, false, false, false, false}));
    EXPECT_EQ(backend.Inspect(*edits[7]).Bounds.Top, form.Dpi().Scale(70 + 28 * 6));

    // Round from the last row to the first: the rows go back to the top.
    edits[11]->SetFocus();
    EXPECT_EQ(pane.FirstRow(), 5u);
    backend.UserKey(*edits[11], ui::vkTab);
    EXPECT_TRUE(edits[0]->Focused());
    EXPECT_EQ(pane.FirstRow(), 0u);
}

TEST_F(UiRowPane, ClearingTheRowsHidesTheScrollBar) {
    AddRows(9);
    ASSERT_TRUE(pane.Scrolls());
    pane.Clear();
    EXPECT_FALSE(pane.Scrolls());
    EXPECT_FALSE(backend.Inspect(*pane.Bar()).Visible);
}

TEST(UiScrollBar, ThePositionStaysWithinTheRangeAndOnlyTheUsersMovesAreReported) {
    ui::Application app{test_support::MakeUiBackend()};
    ui::Form form{app};
    ui::ScrollBar& bar = form.Add<ui::ScrollBar>();
    int changes = 0;
    bar.OnChange = [&](ui::Control&) { ++changes; };
    bar.SetRange(10, 3);
    bar.SetPosition(12);
    EXPECT_EQ(bar.Position(), 10);
    bar.SetRange(4, 3);
    EXPECT_EQ(bar.Position(), 4);
    EXPECT_EQ(changes, 0);
    struct Case {
        ui::ScrollAction action;
        int thumb, position;
    } cases[] = {{ui::saLineUp, 0, 3}, {ui::saPageUp, 0, 0}, {ui::saLineUp, 0, 0}, {ui::saPageDown, 0, 3},
                 {ui::saBottom, 0, 4}, {ui::saThumb, 2, 2},  {ui::saThumb, 9, 4},  {ui::saTop, 0, 0}};
    for (const Case& c : cases) {
        bar.ScrolledByUser(c.action, c.thumb);
        EXPECT_EQ(bar.Position(), c.position) << int(c.action);
    }
    EXPECT_EQ(changes, 7) << "the moves that changed the position";
}

}  // namespace
