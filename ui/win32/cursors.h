// The system's pointers for the widget layer's cursor shapes.
#pragma once
#include "ui/cursor.h"
#include "ui/win32/windows_ui.h"

namespace ui::win32 {

// The arrow for crDefault.
inline HCURSOR SystemCursor(CursorShape shape) {
    switch (shape) {
        case crHandPoint: return LoadCursor(nullptr, IDC_HAND);
        case crHourGlass: return LoadCursor(nullptr, IDC_WAIT);
        default: return LoadCursor(nullptr, IDC_ARROW);
    }
}

}  // namespace ui::win32
