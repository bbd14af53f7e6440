// A column of rows (a label with its edit and button, a check box ...) in
// a fixed area of a form, for pages whose number of rows is known only at
// run time. While every row fits, the rows stay exactly where they were
// placed and nothing else shows. When they do not, the pane shows as many
// whole rows as the area holds, hides the others, and puts a scroll bar at
// the area's right edge; the rows then move up and down by whole rows.
//
// Hidden rows stay within reach of the keyboard: Tab and Shift+Tab into
// one, its accelerator, or the program focusing one of its controls bring it
// into view first (the form asks its panes, see Form::RevealTabStop). The
// mouse wheel over the area and the scroll bar scroll it.
//
// The rows' controls belong to the form as any other; the page that made
// them frees them after Clear. The pane lives within its form's lifetime.
#pragma once
#include <cstddef>
#include <vector>

#include "ui/geometry.h"

namespace ui {

class Control;
class Form;
class ScrollBar;

class RowPane {
public:
    explicit RowPane(Form& form);
    ~RowPane();
    RowPane(const RowPane&) = delete;
    RowPane& operator=(const RowPane&) = delete;

    // Where rows may show, in the form's client coordinates. Rows are placed
    // from its top; none shows below its bottom.
    void SetArea(const Rect& area);
    const Rect& Area() const { return area_; }

    // A row of controls, placed where the row stands while the pane shows
    // its first row at the top. Lays the rows out again.
    void AddRow(std::vector<Control*> controls);
    // Forgets every row, which keeps the place it has; hides the scroll bar.
    void Clear();
    size_t RowCount() const { return rows_.size(); }

    // The rows need more room than the area has: the scroll bar shows.
    bool Scrolls() const { return scrolls_; }
    // Where the scroll bar begins; the rows of a pane that scrolls must end
    // left of it.
    int ScrollBarLeft() const;
    // The scroll bar, made the first time the rows do not fit (none before).
    ScrollBar* Bar() const { return bar_; }

    // The row shown at the top.
    size_t FirstRow() const { return first_; }
    // Shows rows from `first` on (as far as the last row allows).
    void ScrollTo(size_t first);
    bool Holds(const Control& control) const;
    // A control of a row that is out of view.
    bool ScrolledOut(const Control& control) const;
    // Scrolls as little as brings the control's row into view.
    void ScrollIntoView(const Control& control);
    // The mouse wheel turned over the area by `delta` (120 a notch, positive
    // away from the user): one row a notch.
    void TurnWheel(int delta);

private:
    struct Row {
        std::vector<Control*> Controls;
        std::vector<int> Tops;  // each control's top while the first row is at the top
        int Top = 0, Bottom = 0;
    };
    struct Place {
        size_t Row, Column;
    };
    bool Find(const Control& control, Place& place) const;
    size_t LastFirstRow() const;
    bool RowShown(size_t row) const;
    void LayOut();
    void MoveFocusFrom(Control& focused, const Place& was);

    Form& form_;
    void ShowBar();

    ScrollBar* bar_ = nullptr;
    Rect area_;
    std::vector<Row> rows_;
    size_t first_ = 0;
    bool scrolls_ = false;
    int wheel_ = 0;  // the part of a notch not yet scrolled
};

}  // namespace ui
