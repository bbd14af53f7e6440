// A window moved to a monitor of another dpi lays itself out again: its
// client area, every control's place and size, and the fonts follow the new
// dpi, while the controls keep their places in units of 96 dpi. Real windows
// under Wine (a WM_DPICHANGED as Windows sends it), the headless records
// natively.
#include <gtest/gtest.h>

#include "tests/support/ui_backend.h"
#include "tests/support/dpi_change.h"
#include "ui/ui.h"

namespace {

class UiDpiChange : public ::testing::Test {
protected:
    ui::Application app{test_support::MakeUiBackend()};
    ui::Form form{app};
    ui::Button& install = form.Add<ui::Button>();
    ui::Label& caption = form.Add<ui::Label>();
    ui::Edit& folder = form.Add<ui::Edit>();

    void SetUp() override {
        form.SetCaption("Cobblestow dpi form");
        form.SetClientSize(511, 302);
        install.SetCaption("&Install");
        install.SetBounds(49, 126, 200, 29);
        caption.SetTransparent(true);
        caption.SetCaption("This program installs Tallyman 2.0 on your computer.");
        caption.SetLeft(7);
        caption.SetTop(7);
        folder.SetText("C:\\Program Files\\Tallyman");
        folder.SetBounds(170, 70, 299, 21);
        form.Show();
        app.GetBackend().ProcessPending();
    }
};

TEST_F(UiDpiChange, EveryPlaceSizeAndFontFollowsTheNewDpi) {
    ui::Dpi first = form.Dpi();
    int lineAtFirst = test_support::ShownFontHeight(install), previousLine = 0;
    for (int dpi : {120, 144, 192, first.Value()}) {
        SCOPED_TRACE(std::to_string(dpi) + " dpi");
        ui::Dpi now(dpi);
        test_support::MoveToDpi(form, now);
        app.GetBackend().ProcessPending();
        EXPECT_EQ(form.Dpi(), now);
        EXPECT_EQ(form.ClientWidth(), 511);
        EXPECT_EQ(app.GetBackend().Inspect(form).ClientSize, now.Scale(ui::Size{511, 302}));
        EXPECT_EQ(install.BoundsRect(), (ui::Rect{49, 126, 200, 29}));
        EXPECT_EQ(app.GetBackend().Inspect(install).Bounds, now.Scale(ui::Rect{49, 126, 200, 29}));
        EXPECT_EQ(app.GetBackend().Inspect(folder).Bounds, now.Scale(ui::Rect{170, 70, 299, 21}));
        // The label measured its caption again in the font of the new dpi.
        ui::Rect shown = app.GetBackend().Inspect(caption).Bounds;
        EXPECT_EQ(shown, now.Scale(caption.BoundsRect()));
        // The font's line grows with the dpi (a bitmap font's in steps of
        // its own), and the label is as high as its line.
        int line = test_support::ShownFontHeight(install);
        if (dpi == first.Value()) {
            EXPECT_EQ(line, lineAtFirst);
        } else {
            EXPECT_GE(line, previousLine);
            EXPECT_GT(line, lineAtFirst);
        }
        EXPECT_LE(line, shown.Height);
        EXPECT_LE(test_support::ShownFontHeight(caption), shown.Height);
        previousLine = line;
    }
}

}  // namespace
