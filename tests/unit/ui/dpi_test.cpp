// Units of 96 dpi and the pixels of a window at another dpi.
#include <gtest/gtest.h>

#include "ui/dpi.h"

namespace {

// Checks the conversion between design units and pixels in both directions, from a table and over
// ranges of values. A size is scaled by itself, whereas an area is scaled by its edges, and the
// tests keep these two rules apart. At 120 dpi, 7 units are 8.75 pixels and become 9.
struct Scaled {
    int Dpi;
    int Units;
    int Pixels;
};

// Rounded to the nearest pixel, halves away from zero.
const Scaled Table[] = {
    {96, 511, 511}, {96, 7, 7},       {96, -7, -7},    {120, 511, 639}, {120, 302, 378}, {120, 7, 9},
    {120, 29, 36},  {120, -7, -9},    {144, 511, 767}, {144, 302, 453}, {144, 7, 11},    {144, 29, 44},
    {144, 1, 2},    {192, 511, 1022}, {192, 7, 14},    {192, -3, -6},
};

TEST(DpiScale, UnitsBecomePixelsToTheNearest) {
    for (const Scaled& s : Table) {
        SCOPED_TRACE(std::to_string(s.Dpi) + " dpi, " + std::to_string(s.Units) + " units");
        ui::Dpi dpi(s.Dpi);
        EXPECT_EQ(dpi.Scale(s.Units), s.Pixels);
        EXPECT_EQ(dpi.Unscale(s.Pixels), s.Units);  // and back
    }
}

TEST(DpiScale, TextMeasuredInUnitsFitsItsPixels) {
    for (int d : {96, 120, 144, 168, 192}) {
        ui::Dpi dpi(d);
        for (int pixels = 0; pixels < 400; ++pixels) {
            // Rounding up gives the fewest units that still hold the text: at 144 dpi, 4 pixels
            // need 3 units, since 2 units make only 3 pixels.
            int units = dpi.UnscaleUp(pixels);
            EXPECT_GE(dpi.Scale(units), pixels) << d << " dpi, " << pixels << " pixels";
            EXPECT_LT(dpi.Scale(units - 1), pixels) << d << " dpi, " << pixels << " pixels: not the fewest units";
        }
    }
}

TEST(DpiScale, AControlKeepsItsSizeWhereverItStands) {
    ui::Dpi dpi(120);
    EXPECT_EQ(dpi.Scale(ui::Rect{49, 126, 200, 29}), (ui::Rect{61, 158, 250, 36}));
    // Scaling the edges would give 201 and 238, a height of 37, so equal buttons would differ by a
    // pixel.
    EXPECT_EQ(dpi.Scale(ui::Rect{49, 161, 200, 29}).Height, 36);
}

TEST(DpiScale, AreasThatMeetInUnitsMeetInPixels) {
    ui::Dpi dpi(120);
    for (int band = 0; band < 20; ++band) {
        ui::Rect one = dpi.ScaleArea({0, 4 * band, 10, 4});
        ui::Rect next = dpi.ScaleArea({0, 4 * band + 4, 10, 4});
        EXPECT_EQ(one.Bottom(), next.Top) << "band " << band;
    }
    // The shared edge at 6 units is 8.125 pixels, so both sides must land on 8.
    EXPECT_EQ(ui::Dpi(130).ScaleArea({0, 3, 10, 3}).Bottom(), ui::Dpi(130).Scale(6));
}

TEST(DpiScale, ANonsenseDpiCountsAsTheDesignedOne) {
    EXPECT_EQ(ui::Dpi(0).Value(), 96);
    EXPECT_EQ(ui::Dpi(-144).Scale(511), 511);
}

}  // namespace
