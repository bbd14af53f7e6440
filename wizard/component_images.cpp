/*
 * Draws the icons of the components tree from characters that one shared palette turns into
 * colours. The node pictures are fixed 16 x 16 bitmaps written out as rows of text. The check
 * boxes go into their list as functions that take a size, so BoxAt can draw them anew: at 16 it
 * hands over to Box, which sets the pixels from a small grid, and at other sizes it computes frame
 * and strokes from the same geometry. Code elsewhere picks pictures by index, so the order of the
 * Add calls is part of the interface.
 */
#include "wizard/component_images.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace wizard {

namespace {

// '.' is the transparent colour (the bottom-left pixel), a magenta no other
// pixel uses.
const std::map<char, ui::Color>& Palette() {
    // Built on the first call and shared from then on. The box code looks colours up with at(),
    // which throws std::out_of_range for a character that has no entry here.
    static const std::map<char, ui::Color> palette = {
        {'.', ui::Rgb(255, 0, 255)},
        {'#', ui::clBlack},
        {'W', ui::clWhite},
        {'g', ui::Rgb(128, 128, 128)},
        {'l', ui::Rgb(192, 192, 192)},
        {'R', ui::Rgb(220, 0, 0)},
        {'G', ui::Rgb(0, 160, 0)},
        {'B', ui::Rgb(0, 64, 216)},
        {'Y', ui::Rgb(255, 216, 64)},
        {'y', ui::Rgb(200, 152, 0)},
        {'C', ui::Rgb(0, 128, 128)},
        {'N', ui::Rgb(0, 0, 128)},
        {'b', ui::Rgb(96, 160, 255)},
    };
    return palette;
}

// One string is one pixel row. The last row of all six node pictures is blank, which keeps the
// bottom-left pixel in the transparent colour.
ui::Bitmap Draw(std::initializer_list<std::string_view> rows) { return ui::Bitmap::FromRows(rows, Palette()); }

ui::Bitmap ComponentPicture() {
    return Draw({"................", "..RRRR..........", ".RRRRRR.........", ".RRRRRR...GG....", ".RRRRRR..GGGG...",
                 "..RRRR..GGGGGG..", "........GGGGGG..", ".......GGGGGGGG.", "..BBBBBBB.......", "..BBBBBBB.......",
                 "..BBBBBBB..YYY..", "..BBBBBBB.YYYYY.", "..BBBBBBB.YYYYY.", "..BBBBBBB.YYYYY.", "...........YYY..",
                 "................"});
}

ui::Bitmap ClosedFolderPicture() {
    return Draw({"................", "................", "..#####.........", ".#YYYYY#........", ".#YYYYYY######..",
                 ".#YYYYYYYYYYYY#.", ".#YYYYYYYYYYYY#.", ".#YYYYYYYYYYYY#.", ".#YYYYYYYYYYYY#.", ".#YYYYYYYYYYYY#.",
                 ".#YYYYYYYYYYYY#.", ".#YYYYYYYYYYYY#.", ".#yyyyyyyyyyyy#.", ".##############.", "................",
                 "................"});
}

ui::Bitmap OpenFolderPicture() {
    return Draw({"................", "................", "..#####.........", ".#yyyyy#........", ".#yyyyyy######..",
                 ".#yyyyyyyyyyyy#.", ".#yy###########.", ".#y#YYYYYYYYYY#.", ".#y#YYYYYYYYY#..", ".##YYYYYYYYYY#..",
                 ".##YYYYYYYYY#...", ".#YYYYYYYYYY#...", ".#YYYYYYYYY#....", ".###########....", "................",
                 "................"});
}

ui::Bitmap ProgramPicture() {
    return Draw({"................", "................", ".##############.", ".#NNNNNNNNNN#N#.", ".##############.",
                 ".#WWWWWWWWWWWW#.", ".#WllllllllllW#.", ".#WlWWWWWWWWlW#.", ".#WlWWWWWWWWlW#.", ".#WlWWWWWWWWlW#.",
                 ".#WllllllllllW#.", ".#WWWWWWWWWWWW#.", ".##############.", "................", "................",
                 "................"});
}

ui::Bitmap ShortcutPicture() {
    return Draw({"................", ".############...", ".#WWWWWWWWWW#...", ".#WWWWWWWWWW#...", ".#WWWWWWWWWW#...",
                 ".#WWWWWWWWWW#...", ".#WWWWWWWWWW#...", ".#WWWWWWWWWW#...", ".#######WWWW#...", ".#WWWWW#WWWW#...",
                 ".#W###W#WWWW#...", ".#WW##W#WWWW#...", ".#W#W#W#WWWW#...", ".#WWWWW#######..", ".#######........",
                 "................"});
}

ui::Bitmap InternetShortcutPicture() {
    return Draw({"................", "...#########....", "...#WWWWWWW##...", "...#WWWWWWW#W#..", "...#WWWWWWW####.",
                 "...#WWWWWWWWWW#.", "...#WWbbbbWWWW#.", "...#WbGGbbbWWW#.", "...#bGGGbGGbWW#.", "...#bbGbbGGbWW#.",
                 "...#bbbbGGbbWW#.", "...#WbbGGbbWWW#.", "...#WWbbbbWWWW#.", "...#WWWWWWWWWW#.", "...############.",
                 "................"});
}

// The check boxes: a 13 x 13 box with room around it.
ui::Bitmap Box(char frame, char inside, char mark, bool check, bool cross) {
    // Starts all transparent; the loops below fill rows and columns 1 to 13, so row 0, column 0
    // and the last two of each stay clear.
    std::vector<std::string> rows(16, std::string(16, '.'));
    for (int y = 1; y <= 13; ++y)
        for (int x = 1; x <= 13; ++x) rows[y][x] = (y == 1 || y == 13 || x == 1 || x == 13) ? frame : inside;
    static const int checkY[] = {8, 9, 10, 9, 8, 7, 6, 5, 4};  // a tick from (4, 8) up to (12, 4)
    // The tick is two pixels high in each column: i = 0 marks rows 7 and 8 of column 4, and i = 2
    // marks its lowest point, rows 9 and 10 of column 6.
    if (check)
        for (int i = 0; i < 8; ++i)
            for (int dy = 0; dy < 2; ++dy) rows[checkY[i] + dy - 1][4 + i] = mark;
    if (cross)
        for (int i = 0; i < 7; ++i) {
            // Both diagonals are two pixels wide. Row 4 gets columns 4, 5 and 10, 9, and row 10
            // gets 10, 11 and 4, 3, so the cross keeps clear of the frame at 1 and 13.
            rows[4 + i][4 + i] = rows[4 + i][5 + i] = mark;
            rows[4 + i][10 - i] = rows[4 + i][9 - i] = mark;
        }
    ui::Bitmap box(16, 16, ui::Rgb(255, 0, 255));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) box.SetPixel(x, y, Palette().at(rows[y][x]));
    return box;
}

// The same box at any other size, drawn there: the frame a pixel line of
// the box's scale, the tick and the cross strokes of two sixteenths.
struct Stroke {
    double X1, Y1, X2, Y2;
};

// Projects the point onto the stroke and clamps t, so that past an end the distance is to the end
// point. The stroke must have some length, as its square is the divisor. For (10.5, 4.5) and the
// stroke from (4.5, 4.5) to (10.5, 10.5), t is 36 / 72 = 0.5, the nearest point (7.5, 7.5) and the
// distance about 4.24.
double DistanceToStroke(double x, double y, const Stroke& s) {
    double dx = s.X2 - s.X1, dy = s.Y2 - s.Y1;
    double t = std::clamp(((x - s.X1) * dx + (y - s.Y1) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(x - (s.X1 + t * dx), y - (s.Y1 + t * dy));
}

ui::Bitmap BoxAt(int size, char frame, char inside, char mark, bool check, bool cross) {
    if (size == 16) return Box(frame, inside, mark, check, cross);
    double unit = size / 16.0;
    int line = std::max(1, int(std::lround(unit)));
    int first = int(std::lround(unit)), last = int(std::lround(14 * unit)) - 1;  // the box covers 1 to 13 of 16
    std::vector<Stroke> strokes;
    if (check) strokes = {{4.5, 8.5, 6.5, 10.5}, {6.5, 10.5, 12.5, 4.5}};
    if (cross) strokes = {{4.5, 4.5, 10.5, 10.5}, {10.5, 4.5, 4.5, 10.5}};
    ui::Bitmap box(size, size, Palette().at('.'));
    for (int y = first; y <= last; ++y)
        for (int x = first; x <= last; ++x) {
            bool edge = x < first + line || x > last - line || y < first + line || y > last - line;
            char c = edge ? frame : inside;
            for (const Stroke& s : strokes)
                if (!edge && DistanceToStroke((x + 0.5) / unit, (y + 0.5) / unit, s) <= 1.0) c = mark;
            box.SetPixel(x, y, Palette().at(c));
        }
    return box;
}

ui::ImageList::Drawing BoxDrawing(char frame, char inside, char mark, bool check, bool cross) {
    // Captures by value, since the function is called after this one has returned. The boxes are
    // square, so the width alone decides the size.
    return [=](int width, int) { return BoxAt(width, frame, inside, mark, check, cross); };
}

}  // namespace

std::shared_ptr<const ui::ImageList> ComponentNodeImages() {
    auto images = std::make_shared<ui::ImageList>(16, 16);
    // The order must match ComponentNodeImage, whose values are used as indices into this list.
    images->Add(ComponentPicture());
    images->Add(ClosedFolderPicture());
    images->Add(OpenFolderPicture());
    images->Add(ProgramPicture());
    images->Add(ShortcutPicture());
    images->Add(InternetShortcutPicture());
    return images;
}

std::shared_ptr<const ui::ImageList> ComponentStateImages() {
    auto images = std::make_shared<ui::ImageList>(16, 16);
    // Fills slot 0 so that the next five line up with ComponentStateImage, which starts at 1. With
    // '.' for frame and inside it comes out fully transparent.
    images->Add(BoxDrawing('.', '.', '.', false, false));  // no state image
    images->Add(BoxDrawing('#', 'W', '#', false, false));  // may be chosen
    images->Add(BoxDrawing('#', 'W', 'G', true, false));   // chosen
    images->Add(BoxDrawing('g', 'l', 'g', false, false));  // fixed, not installed
    images->Add(BoxDrawing('g', 'l', 'g', true, false));   // fixed, installed
    images->Add(BoxDrawing('#', 'W', 'R', false, true));   // unchosen but installed before
    return images;
}

}  // namespace wizard
