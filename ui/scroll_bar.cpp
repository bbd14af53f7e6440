/*
 * Keeps a position within 0..max_ and calls Changed when it is set. SetRange and SetPosition stay
 * silent towards OnChange, which only ScrolledByUser runs, so a handler can set the position back
 * without calling itself again.
 */
#include "ui/scroll_bar.h"

#include <algorithm>

#include "ui/form.h"

namespace ui {

ScrollBar::ScrollBar(Form& owner) : Control(owner, ControlKind::ScrollBar, {DefaultWidth, 100}) { CreatePeer(); }

void ScrollBar::SetRange(int max, int page) {
    max = std::max(max, 0);
    page = std::max(page, 1);
    if (max == max_ && page == page_) return;
    max_ = max;
    page_ = page;
    // A smaller range can pull the position down, and OnChange does not run for that.
    position_ = std::clamp(position_, 0, max_);
    Changed(Property::Value);
}

void ScrollBar::SetPosition(int position) {
    position = std::clamp(position, 0, max_);
    if (position == position_) return;
    position_ = position;
    Changed(Property::Value);
}

void ScrollBar::ScrolledByUser(ScrollAction action, int thumb) {
    int wanted = position_;
    switch (action) {
        case saLineUp: wanted -= 1; break;
        case saLineDown: wanted += 1; break;
        case saPageUp: wanted -= page_; break;
        case saPageDown: wanted += page_; break;
        case saTop: wanted = 0; break;
        case saBottom: wanted = max_; break;
        case saThumb: wanted = thumb; break;
    }
    int before = position_;
    // Steps may overshoot: page down from 1 with page 3 and max 2 wants 4 and lands on 2.
    position_ = std::clamp(wanted, 0, max_);
    // The system moves the thumb of a dragged bar itself; the others are
    // shown where the position went.
    Changed(Property::Value);
    if (position_ != before && OnChange) {
        // Runs a copy, so a handler that assigns OnChange does not replace the callable being run.
        NotifyEvent handler = OnChange;
        handler(*this);
    }
}

}  // namespace ui
