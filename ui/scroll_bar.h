// A vertical scroll bar of its own (not part of another control): positions
// 0 to Max, a thumb as long as Page positions. The user moves it by a line
// (its arrows), by a page (the track on either side of the thumb), to
// either end or by dragging the thumb; each move that changes the position
// runs OnChange. It takes no focus.
#pragma once
#include "ui/control.h"

namespace ui {

enum ScrollAction { saLineUp, saLineDown, saPageUp, saPageDown, saTop, saBottom, saThumb };

class ScrollBar : public Control {
public:
    // Wide as the system draws a scroll bar at 96 dpi.
    static constexpr int DefaultWidth = 17;

    explicit ScrollBar(Form& owner);

    int Max() const { return max_; }
    int Page() const { return page_; }
    int Position() const { return position_; }
    // Max at least 0, Page at least 1; the position is kept within 0..Max.
    void SetRange(int max, int page);
    // Moves the thumb; does not run OnChange.
    void SetPosition(int position);

    NotifyEvent OnChange;

    // For backends: the user moved the bar (`thumb` is the place the thumb
    // was dragged to, for saThumb).
    void ScrolledByUser(ScrollAction action, int thumb = 0);

private:
    int max_ = 0;
    int page_ = 1;
    int position_ = 0;
};

}  // namespace ui
