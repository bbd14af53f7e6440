// Places and sizes in pixels. A rectangle covers Left up to but not including
// Right(), Top up to but not including Bottom().
#pragma once

namespace ui {

struct Point {
    int X = 0;
    int Y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    int Width = 0;
    int Height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

struct Rect {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;

    int Right() const { return Left + Width; }
    int Bottom() const { return Top + Height; }
    Point Center() const { return {Left + Width / 2, Top + Height / 2}; }
    bool Contains(Point p) const { return p.X >= Left && p.X < Right() && p.Y >= Top && p.Y < Bottom(); }
    bool Overlaps(const Rect& r) const {
        return Left < r.Right() && r.Left < Right() && Top < r.Bottom() && r.Top < Bottom();
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace ui
