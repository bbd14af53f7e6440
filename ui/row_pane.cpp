/*
 * Shows a run of whole rows by moving and hiding their controls. Each change of area, rows or
 * first row ends in LayOut, which derives every control's place from the tops stored by AddRow, so
 * repeated scrolling adds up no error. Wheel, scroll bar and ScrollIntoView all go through
 * ScrollTo, which limits the first row and lays out only when it changes. The pane registers
 * itself with the form when made and withdraws when destroyed.
 */
#include "ui/row_pane.h"

#include <algorithm>

#include "ui/form.h"
#include "ui/scroll_bar.h"

namespace ui {

namespace {

constexpr int WheelNotch = 120;

}  // namespace

RowPane::RowPane(Form& form) : form_(form) { form_.panes_.push_back(this); }

RowPane::~RowPane() {
    std::erase(form_.panes_, this);
    if (bar_) form_.Free(*bar_);
}

void RowPane::SetArea(const Rect& area) {
    area_ = area;
    LayOut();
}

int RowPane::ScrollBarLeft() const { return area_.Right() - ScrollBar::DefaultWidth; }

void RowPane::AddRow(std::vector<Control*> controls) {
    Row row;
    row.Top = controls.empty() ? area_.Top : controls.front()->Top();
    row.Bottom = row.Top;
    // The tops are read as unscrolled places, whatever row is first at the moment; the row spans
    // from its highest top to its lowest bottom.
    for (Control* c : controls) {
        row.Tops.push_back(c->Top());
        row.Top = std::min(row.Top, c->Top());
        row.Bottom = std::max(row.Bottom, c->BoundsRect().Bottom());
    }
    row.Controls = std::move(controls);
    rows_.push_back(std::move(row));
    LayOut();
}

void RowPane::Clear() {
    rows_.clear();
    first_ = 0;
    wheel_ = 0;
    LayOut();
}

bool RowPane::Find(const Control& control, Place& place) const {
    for (size_t r = 0; r < rows_.size(); ++r) {
        const auto& controls = rows_[r].Controls;
        auto found = std::find(controls.begin(), controls.end(), &control);
        if (found != controls.end()) {
            place = {r, size_t(found - controls.begin())};
            return true;
        }
    }
    return false;
}

bool RowPane::Holds(const Control& control) const {
    Place place{};
    return Find(control, place);
}

bool RowPane::ScrolledOut(const Control& control) const {
    Place place{};
    return Find(control, place) && !RowShown(place.Row);
}

// The first row shown when the last one is at the bottom.
size_t RowPane::LastFirstRow() const {
    if (rows_.empty()) return 0;
    // With five rows of 20 from top 0 and an area bottom of 60, the last bottom of 100 moves to 80
    // for row 1 and 60 for row 2, so 2 is returned. When even the last row alone is too tall, the
    // loop finds nothing and that row is the answer.
    for (size_t first = 0; first < rows_.size(); ++first)
        if (rows_.back().Bottom - (rows_[first].Top - rows_.front().Top) <= area_.Bottom()) return first;
    return rows_.size() - 1;
}

bool RowPane::RowShown(size_t row) const {
    if (!scrolls_) return true;
    if (row < first_) return false;
    int offset = rows_[first_].Top - rows_.front().Top;
    // The first row counts as shown even when it is taller than the area, so a scrolling pane has
    // at least one row in view.
    return row == first_ || rows_[row].Bottom - offset <= area_.Bottom();
}

void RowPane::ScrollTo(size_t first) {
    first = std::min(first, LastFirstRow());
    if (first == first_) return;
    first_ = first;
    LayOut();
}

void RowPane::ScrollIntoView(const Control& control) {
    Place place{};
    if (!Find(control, place) || RowShown(place.Row)) return;
    if (place.Row < first_) {
        ScrollTo(place.Row);
        return;
    }
    int bottom = rows_[place.Row].Bottom;
    // Moves on one row at a time until the wanted bottom fits: with rows of 20 and an area bottom
    // of 60, row 3 (bottom 80) needs first row 1.
    size_t first = first_;
    while (first < place.Row && bottom - (rows_[first].Top - rows_.front().Top) > area_.Bottom()) ++first;
    ScrollTo(first);
}

void RowPane::TurnWheel(int delta) {
    if (!scrolls_) {
        wheel_ = 0;
        return;
    }
    wheel_ += delta;
    // Division rounds toward zero, so the remainder keeps its sign: 180 scrolls one row and leaves
    // 60, -180 one row the other way and leaves -60.
    int notches = wheel_ / WheelNotch;
    wheel_ -= notches * WheelNotch;
    if (notches == 0) return;
    // Signed, so that turning past the top gives a negative number that can be held at 0 before
    // the conversion.
    long wanted = long(first_) - notches;
    ScrollTo(size_t(std::max(wanted, 0L)));
}

// Rows coming into view show before those going out hide, so that a focus
// that has to move has somewhere to go first.
void RowPane::LayOut() {
    scrolls_ = !rows_.empty() && rows_.back().Bottom > area_.Bottom();
    // Rows or area may have changed since the last scroll, so the old first row is limited again
    // before any offset is taken from it.
    first_ = scrolls_ ? std::min(first_, LastFirstRow()) : 0;
    Control* focused = form_.ActiveControl();
    Place was{};
    bool focusHere = focused && Find(*focused, was);

    int offset = rows_.empty() ? 0 : rows_[first_].Top - rows_.front().Top;
    for (size_t r = 0; r < rows_.size(); ++r)
        for (size_t c = 0; c < rows_[r].Controls.size(); ++c) {
            Control& control = *rows_[r].Controls[c];
            control.SetTop(rows_[r].Tops[c] - offset);
            if (RowShown(r)) control.Show();
        }
    if (focusHere && !RowShown(was.Row)) MoveFocusFrom(*focused, was);
    for (size_t r = 0; r < rows_.size(); ++r)
        if (!RowShown(r))
            for (Control* control : rows_[r].Controls) control->Hide();

    if (scrolls_) ShowBar();
    else if (bar_) bar_->Hide();
}

// The bar is made the first time the rows do not fit.
void RowPane::ShowBar() {
    if (!bar_) {
        bar_ = &form_.Add<ScrollBar>();
        bar_->OnChange = [this](Control&) { ScrollTo(size_t(bar_->Position())); };
    }
    // The position is a row index: five rows with last first row 2 give Max 2 and Page 3. The
    // range goes first, since SetPosition limits to it.
    bar_->SetRange(int(LastFirstRow()), int(rows_.size() - LastFirstRow()));
    bar_->SetPosition(int(first_));
    bar_->SetBounds(ScrollBarLeft(), area_.Top, ScrollBar::DefaultWidth, area_.Height);
    bar_->Show();
}

// The focus was in a row that scrolled out of view: it goes to the same
// control of the nearest row still shown, as if it had moved with the rows.
void RowPane::MoveFocusFrom(Control& focused, const Place& was) {
    size_t target = first_;  // above the rows shown: the first of them; below: the last
    if (was.Row > first_)
        while (target + 1 < rows_.size() && RowShown(target + 1)) ++target;
    const auto& controls = rows_[target].Controls;
    // A shorter row has no such column, so its last control is tried.
    Control* next = controls[std::min(was.Column, controls.size() - 1)];
    // If that control cannot take the focus, the row's first one that can is used; with none, the
    // focus is not moved here.
    if (!next->IsWindowed() || !next->TabStop() || !next->Enabled()) {
        next = nullptr;
        for (Control* c : controls)
            if (c->IsWindowed() && c->TabStop() && c->Enabled()) {
                next = c;
                break;
            }
    }
    if (next && next != &focused && form_.Visible()) next->SetFocus();
}

}  // namespace ui
