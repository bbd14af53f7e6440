// Labels size themselves to their caption in their font, measured with the
// headless metric (7 x 13 pixels a character at 8 points).
#include <gtest/gtest.h>

#include "tests/unit/ui/headless_fixture.h"

namespace {

using test_support::HeadlessUi;

// Checks the pixel sizes that labels and edits derive from caption and font, using a fixed
// character metric so that the expected numbers can be worked out by hand. The later tests cover
// when a label follows the form's font and when its size stays put.
TEST_F(HeadlessUi, LabelsTakeTheSizeOfTheirCaption) {
    struct Case {
        std::string caption;
        bool showAccelChar;
        int fontSize;
        ui::Size size;
    } cases[] = {
        {"Setup", true, 8, {35, 13}},
        {"", true, 8, {7, 13}},  // an empty label keeps a line's height
        {"&Program folder:", true, 8, {105, 13}},
        {"&Program folder:", false, 8, {112, 13}},
        {"Tom && Jerry", true, 8, {77, 13}},
        {"two\r\nlines, longer", true, 8, {91, 26}},
        {"Courier", true, 10, {63, 16}},
    };
    // A marked & takes no room: &Program folder: measures 15 x 7 = 105, but 16 x 7 = 112 when
    // shown literally. && counts as one character. The longest line sets the width, 13 x 7 = 91.
    for (const Case& c : cases) {
        auto& label = form.Add<ui::Label>();
        label.SetShowAccelChar(c.showAccelChar);
        ui::Font font = label.Font();
        font.Size = c.fontSize;
        label.SetFont(font);
        label.SetCaption(c.caption);
        EXPECT_EQ((ui::Size{label.Width(), label.Height()}), c.size) << c.caption;
    }
}

TEST_F(HeadlessUi, ALabelFollowsItsFormsFontUntilItGetsOneOfItsOwn) {
    auto& label = form.Add<ui::Label>();
    label.SetCaption("Size");
    ui::Font bigger = form.Font();
    bigger.Size = 16;
    form.SetFont(bigger);
    EXPECT_EQ(label.Height(), 26);

    ui::Font bold = bigger;
    bold.Style = ui::fsBold;
    bold.Color = ui::clRed;
    label.SetFont(bold);
    form.SetFont(ui::Font{});
    EXPECT_EQ(label.Font(), bold);

    // Gives up the label's own font and takes the form's present one, not the one it had before.
    label.SetParentFont(true);
    EXPECT_EQ(label.Font(), ui::Font{});
    EXPECT_EQ(label.Height(), 13);
}

TEST_F(HeadlessUi, AFixedSizeLabelKeepsItsSize) {
    auto& label = form.Add<ui::Label>();
    // With automatic sizing left on, the 26 characters of the caption would make the label 182 x
    // 13.
    label.SetAutoSize(false);
    label.SetBounds(7, 112, 498, 15);
    label.SetAlignment(ui::taCenter);
    label.SetCaption("The product was installed.");
    EXPECT_EQ(label.BoundsRect(), (ui::Rect{7, 112, 498, 15}));
}

TEST_F(HeadlessUi, AnEditIsAsHighAsItsFontNeeds) {
    auto& edit = form.Add<ui::Edit>();
    EXPECT_EQ(edit.Height(), 21);
    edit.SetFont(ui::Font{"Courier", 10});
    // Both heights are the line height plus 8: 13 + 8 and 16 + 8.
    EXPECT_EQ(edit.Height(), 24);
}

}  // namespace
