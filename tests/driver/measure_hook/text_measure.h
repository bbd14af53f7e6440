// What the measuring hook (measure_hook.cpp) writes for the driver: a
// control's text as the control draws it, in its own font.
#pragma once
#include "tests/driver/win.h"

namespace driver {

inline constexpr const char* kMeasureMessage = "CobbleDriverMeasureText";
inline constexpr const char* kMeasureHookDll = "cobble_measure_hook.dll";
inline constexpr const char* kMeasureHookProc = "MeasureTextHook";

struct TextMeasure {
    LONG Done = 0;
    LONG OwnFont = 0;  // the control has a font of its own (WM_GETFONT)
    LONG FontHeight = 0;
    LONG TextWidth = 0;  // of the widest line, wrapped at the client width where the control wraps
    LONG TextHeight = 0;
    LONG ClientWidth = 0;
    LONG ClientHeight = 0;
};

}  // namespace driver
