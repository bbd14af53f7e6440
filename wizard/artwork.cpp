/*
 * Draws a small glyph from rows of text, one character for each pixel, with a palette that gives
 * each character its colour.
 */
#include "wizard/artwork.h"

namespace wizard {

// Each row must keep its 16 characters, and the bottom-left one must stay '.', because that pixel
// decides which colour is transparent.
ui::Bitmap PrinterGlyph() {
    // '.' is the transparent colour, a magenta no other pixel uses.
    return ui::Bitmap::FromRows(
        {
            "................",
            "....########....",
            "....#WWWWWW#....",
            "....#W####W#....",
            "....#WWWWWW#....",
            "..############..",
            ".#GGGGGGGGGGGG#.",
            ".#GGGGGGGGGGLG#.",
            ".#GGGGGGGGGGGG#.",
            ".##############.",
            ".#DD#WWWWWW#DD#.",
            "....#W####W#....",
            "....#WWWWWW#....",
            "....#W####W#....",
            "....########....",
            "................",
        },
        {{'.', ui::Rgb(255, 0, 255)},
         {'#', ui::clBlack},
         {'W', ui::clWhite},
         {'G', ui::Rgb(192, 192, 192)},
         {'D', ui::Rgb(128, 128, 128)},
         {'L', ui::Rgb(0, 176, 0)}});
}

}  // namespace wizard
