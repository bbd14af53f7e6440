// What a paint handler draws on: the window's client area (or, for a control
// that shows the window's background through, the part of it behind that
// control). Coordinates are the window's client coordinates.
#pragma once
#include "ui/color.h"
#include "ui/geometry.h"

namespace ui {

class Canvas {
public:
    virtual ~Canvas() = default;
    // Fills the rectangle with a colour, without an outline.
    virtual void FillRect(const Rect& area, Color color) = 0;
};

}  // namespace ui
