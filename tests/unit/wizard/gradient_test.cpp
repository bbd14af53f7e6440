// The window's gradient: bands of four rows mixing the two colours.
#include <gtest/gtest.h>

#include "tests/unit/wizard/wizard_fixture.h"
#include "wizard/gradient.h"

namespace {

// Checks the colour bands behind the wizard's window, first as computed and then as painted.
// GradientBands cuts the height into height / 4 bands and mixes each channel by whole-number
// division, beginning with the start colour. FormPaint draws such bands on a canvas, which the
// tests replace by one that records its fills.
TEST(GradientBands, MixFromTheStartColourToOneStepShortOfTheEnd) {
    ui::Color start = ui::Rgb(255, 255, 255), end = ui::Rgb(128, 64, 0);
    std::vector<wizard::GradientBand> bands = wizard::GradientBands(517, 329, start, end);
    ASSERT_EQ(bands.size(), 82u);  // 329 / 4; rows 328 and below keep the background
    EXPECT_EQ(bands[0].Area, (ui::Rect{0, 0, 517, 4}));
    EXPECT_EQ(bands[0].Color, start);
    // Band 81 starts at row 81 * 4 = 324 and ends with row 327.
    EXPECT_EQ(bands[81].Area, (ui::Rect{0, 324, 517, 4}));
    // ((82 - 81) * 255 + 81 * 128) / 82 = 129, (255 + 81 * 64) / 82 = 66, 255 / 82 = 3
    EXPECT_EQ(bands[81].Color, ui::Rgb(129, 66, 3));
    // (41 * 255 + 41 * 128) / 82 = 191.5, (41 * 255 + 41 * 64) / 82 = 159.5, 41 * 255 / 82 = 127.5: cut down
    EXPECT_EQ(bands[41].Color, ui::Rgb(191, 159, 127));
}

TEST(GradientBands, AWindowOfThreeRowsOrLessHasNone) {
    for (int height : {0, 1, 3}) EXPECT_TRUE(wizard::GradientBands(100, height, 0, 0xFFFFFF).empty()) << height;
    EXPECT_EQ(wizard::GradientBands(100, 4, 0, 0xFFFFFF).size(), 1u);
}

class Recorded : public ui::Canvas {
public:
    void FillRect(const ui::Rect& area, ui::Color color) override { Fills.push_back({area, color}); }
    std::vector<wizard::GradientBand> Fills;
};

class FormPaint : public wizard_test::WizardWindow {};

TEST_F(FormPaint, PaintsOnlyWhenAskedAndTheDisplayHasTheColours) {
    struct Case {
        bool Gradient;
        int Depth;
        bool Paints;
    };
    // Depth 15 still paints and 8 does not; without the gradient option even 32 bits paint
    // nothing.
    for (Case c : {Case{true, 32, true}, Case{true, 15, true}, Case{true, 8, false}, Case{false, 32, false}}) {
        sim.SetScreen({1024, 768}, c.Depth);
        Recorded canvas;
        wizard::FormPaint(window, canvas, c.Gradient);
        EXPECT_EQ(canvas.Fills.size(), c.Paints ? size_t(window.Height() / 4) : 0u) << c.Gradient << " " << c.Depth;
        if (c.Paints) {
            // The first band is the unmixed start colour, here the system's button highlight
            // resolved to RGB.
            EXPECT_EQ(canvas.Fills[0].Color, app.ColorToRgb(ui::clBtnHighlight));
        }
    }
}

}  // namespace
