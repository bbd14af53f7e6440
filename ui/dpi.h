// Places and sizes in the widget layer are in units of 96 dots per inch, the
// resolution the wizard's windows are designed at. A window shows them at its
// own resolution: the peers scale every place, size, font and image by the
// window's dpi when they make or change the real thing, and scale what the
// system reports (the mouse, a moved window) back. At 96 dpi both are the
// identity.
#pragma once
#include "ui/geometry.h"

namespace ui {

inline constexpr int kDesignDpi = 96;

class Dpi {
public:
    constexpr explicit Dpi(int dotsPerInch = kDesignDpi) : dpi_(dotsPerInch > 0 ? dotsPerInch : kDesignDpi) {}
    constexpr int Value() const { return dpi_; }

    // Units to pixels, rounded to the nearest pixel (halves away from zero).
    constexpr int Scale(int units) const { return Divide(units * dpi_, kDesignDpi); }
    // Pixels to units, to the nearest.
    constexpr int Unscale(int pixels) const { return Divide(pixels * kDesignDpi, dpi_); }
    // Pixels to the fewest units that scale back to at least as many pixels:
    // text measured in units always fits the control sized to it.
    constexpr int UnscaleUp(int pixels) const {
        if (pixels <= 0) return Unscale(pixels);
        int units = pixels * kDesignDpi / dpi_;  // rounded down: at most the answer
        while (Scale(units) < pixels) ++units;
        return units;
    }

    // A control's rectangle: its corner and its size each scaled, so that
    // controls of one size stay of one size.
    constexpr Rect Scale(const Rect& r) const { return {Scale(r.Left), Scale(r.Top), Scale(r.Width), Scale(r.Height)}; }
    constexpr Size Scale(Size s) const { return {Scale(s.Width), Scale(s.Height)}; }
    constexpr Point Scale(Point p) const { return {Scale(p.X), Scale(p.Y)}; }
    constexpr Point Unscale(Point p) const { return {Unscale(p.X), Unscale(p.Y)}; }
    constexpr Size UnscaleUp(Size s) const { return {UnscaleUp(s.Width), UnscaleUp(s.Height)}; }
    // An area to fill: its edges scaled, so that areas that meet in units
    // meet in pixels, with no gap or overlap between them.
    Rect ScaleArea(const Rect& r) const {
        int left = Scale(r.Left), top = Scale(r.Top);
        return {left, top, Scale(r.Right()) - left, Scale(r.Bottom()) - top};
    }

    friend constexpr bool operator==(Dpi, Dpi) = default;

private:
    static constexpr int Divide(int value, int by) {
        return value >= 0 ? (value + by / 2) / by : -((-value + by / 2) / by);
    }
    int dpi_;
};

}  // namespace ui
