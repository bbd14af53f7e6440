// Mouse pointer shapes: a control's own, or the application's screen cursor
// over all of them.
#pragma once

namespace ui {

enum CursorShape { crDefault, crHandPoint, crHourGlass };

}  // namespace ui
