/*
 * Paints small icons pixel by pixel into bitmaps that start out filled with the transparent
 * colour. Shapes are laid over each other, so the order of the calls decides what stays visible.
 * The two list functions build a new list on each call, and the order of their Add calls fixes the
 * image indexes that users of the list rely on.
 */
#include "tools/uidemo/artwork.h"

#include <algorithm>
#include <cstdlib>

namespace uidemo {

namespace {

// Pixels that no shape covers keep this colour, so a shape painted in it would vanish into the
// background.
constexpr ui::Color kClear = ui::Rgb(255, 0, 255);  // the transparent colour
constexpr ui::Color kBlack = ui::Rgb(0, 0, 0);
constexpr ui::Color kGrey = ui::Rgb(128, 128, 128);
constexpr ui::Color kLight = ui::Rgb(192, 192, 192);
constexpr ui::Color kWhite = ui::Rgb(255, 255, 255);
constexpr ui::Color kGreen = ui::Rgb(0, 160, 0);
constexpr ui::Color kRed = ui::Rgb(220, 0, 0);
constexpr ui::Color kYellow = ui::Rgb(240, 200, 40);
constexpr ui::Color kDarkYellow = ui::Rgb(160, 120, 0);
constexpr ui::Color kBlue = ui::Rgb(0, 70, 200);

ui::Bitmap Blank() { return ui::Bitmap(16, 16, kClear); }

// Both corners are included: 2 to 13 paints 12 pixels each way. Nothing is clipped here, so
// callers keep within the bitmap.
void Fill(ui::Bitmap& b, int left, int top, int right, int bottom, ui::Color c) {
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) b.SetPixel(x, y, c);
}

void Frame(ui::Bitmap& b, int left, int top, int right, int bottom, ui::Color c) {
    for (int x = left; x <= right; ++x) b.SetPixel(x, top, c), b.SetPixel(x, bottom, c);
    for (int y = top; y <= bottom; ++y) b.SetPixel(left, y, c), b.SetPixel(right, y, c);
}

// Takes one step per pixel along the longer axis and truncates the other coordinate. From (4,4) to
// (10,11) there are 7 steps, and step 2 lands on (5,6). The max with 1 avoids a division by zero
// when both ends are the same point.
void Line(ui::Bitmap& b, int x0, int y0, int x1, int y1, ui::Color c) {
    int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    for (int i = 0; i <= steps; ++i)
        b.SetPixel(x0 + (x1 - x0) * i / std::max(steps, 1), y0 + (y1 - y0) * i / std::max(steps, 1), c);
}

ui::Bitmap Box(ui::Color frame, ui::Color inside) {
    ui::Bitmap b = Blank();
    Fill(b, 2, 2, 13, 13, inside);
    // The frame lies on the outermost pixels of the filled square, so it must come second; 3 to 12
    // remains as the inside.
    Frame(b, 2, 2, 13, 13, frame);
    return b;
}

void Check(ui::Bitmap& b, ui::Color c) {
    // The second pass repeats the tick one pixel lower to make it two pixels thick. It spans rows
    // 4 to 10, clear of the box frame.
    for (int t = 0; t < 2; ++t) {
        Line(b, 4, 7 + t, 6, 9 + t, c);
        Line(b, 6, 9 + t, 11, 4 + t, c);
    }
}

ui::Bitmap Folder(bool open) {
    ui::Bitmap b = Blank();
    Fill(b, 1, 3, 6, 4, kYellow);
    Fill(b, 1, 5, 14, 13, kYellow);
    Frame(b, 1, 5, 14, 13, kDarkYellow);
    // The open flap goes over the finished body and reaches column 15, the last one in a 16-pixel
    // image.
    if (open) Fill(b, 3, 8, 15, 13, ui::Rgb(255, 230, 120)), Frame(b, 3, 8, 15, 13, kDarkYellow);
    return b;
}

}  // namespace

std::shared_ptr<ui::ImageList> CheckImages() {
    auto list = std::make_shared<ui::ImageList>(16, 16);
    // The blank image must stay: without it every later state would move down by one index.
    list->Add(Blank());
    list->Add(Box(kBlack, kWhite));
    ui::Bitmap checked = Box(kBlack, kWhite);
    Check(checked, kGreen);
    list->Add(checked);
    list->Add(Box(kGrey, kLight));
    ui::Bitmap fixed = Box(kGrey, kLight);
    Check(fixed, kGrey);
    list->Add(fixed);
    ui::Bitmap crossed = Box(kBlack, kWhite);
    // Both diagonals are drawn twice, the second time one column to the right, so the cross fills
    // columns 4 to 11.
    for (int t = 0; t < 2; ++t) Line(crossed, 4 + t, 4, 10 + t, 11, kRed), Line(crossed, 10 + t, 4, 4 + t, 11, kRed);
    list->Add(crossed);
    return list;
}

std::shared_ptr<ui::ImageList> NodeImages() {
    auto list = std::make_shared<ui::ImageList>(16, 16);
    ui::Bitmap component = Blank();
    Fill(component, 1, 1, 7, 7, kRed);
    Fill(component, 8, 4, 14, 10, kBlue);
    // Green comes last and covers the corner of the blue square at columns 8 to 9, rows 8 to 10.
    Fill(component, 3, 8, 9, 14, kGreen);
    list->Add(component);
    list->Add(Folder(false));
    list->Add(Folder(true));
    ui::Bitmap program = Blank();
    Fill(program, 1, 2, 14, 13, kWhite);
    Frame(program, 1, 2, 14, 13, kBlack);
    Fill(program, 2, 3, 13, 4, ui::Rgb(0, 0, 128));
    list->Add(program);
    ui::Bitmap shortcut = Blank();
    Fill(shortcut, 2, 2, 13, 13, kWhite);
    Frame(shortcut, 2, 2, 13, 13, kGrey);
    Fill(shortcut, 3, 8, 7, 12, kWhite);
    Frame(shortcut, 3, 8, 7, 12, kBlack);
    Line(shortcut, 4, 11, 7, 8, kBlack);
    list->Add(shortcut);
    ui::Bitmap web = Blank();
    Fill(web, 3, 1, 12, 14, kWhite);
    Frame(web, 3, 1, 12, 14, kGrey);
    // Painted over the page's right edge, which ends at column 12, so that it sticks out by one
    // column.
    Fill(web, 6, 6, 13, 13, kBlue);
    Line(web, 6, 9, 13, 9, kGreen);
    Line(web, 9, 6, 9, 13, kGreen);
    list->Add(web);
    return list;
}

ui::Bitmap PrinterGlyph() {
    ui::Bitmap b = Blank();
    Fill(b, 4, 1, 11, 6, kWhite);
    Frame(b, 4, 1, 11, 6, kBlack);
    // The body hides the bottom edge of the upper sheet, and the lower sheet then covers rows 10
    // and 11 of the body.
    Fill(b, 1, 6, 14, 11, kLight);
    Frame(b, 1, 6, 14, 11, kBlack);
    Fill(b, 4, 10, 11, 14, kWhite);
    Frame(b, 4, 10, 11, 14, kBlack);
    b.SetPixel(12, 8, kGreen);
    return b;
}

// Twice the size of the other images, so it cannot start from Blank().
ui::Bitmap ProgramIcon() {
    ui::Bitmap b(32, 32, kClear);
    Fill(b, 3, 8, 28, 28, ui::Rgb(196, 140, 70));
    Frame(b, 3, 8, 28, 28, ui::Rgb(100, 60, 20));
    Fill(b, 6, 3, 25, 8, ui::Rgb(220, 170, 100));
    Frame(b, 6, 3, 25, 8, ui::Rgb(100, 60, 20));
    // The strip crosses the frame lines at rows 8 and 28, and the blue label painted next
    // interrupts it at rows 14 to 20.
    Fill(b, 14, 8, 17, 28, ui::Rgb(240, 220, 120));
    Fill(b, 10, 14, 21, 20, kBlue);
    Frame(b, 10, 14, 21, 20, kWhite);
    return b;
}

}  // namespace uidemo
