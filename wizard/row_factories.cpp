/*
 * Makes rows of input controls at a cursor and frees the edit and browse rows. A factory moves
 * RowTop below the row it made, so successive calls stack downwards. The browse row is built on
 * the edit row, both when made and when freed.
 */
#include "wizard/row_factories.h"

namespace wizard {

namespace {

constexpr int Gap = 7;
constexpr int MaxValueLength = 255;
constexpr int BrowseButtonWidth = 35;

ui::Font FixedPitchFont() {
    ui::Font font;
    font.Name = "Courier";
    font.Size = 10;
    return font;
}

}  // namespace

EditRow AddEditRow(ui::Form& window, RowCursor& cursor, const std::string& caption, bool fixedPitch) {
    ui::Edit& edit = window.Add<ui::Edit>();
    if (fixedPitch) edit.SetFont(FixedPitchFont());
    edit.SetMaxLength(MaxValueLength);
    edit.SetBounds(cursor.RowLeft, cursor.RowTop, cursor.RowWidth, edit.Height());
    // A row takes the focus only while the window has no active control, so later rows do not pull
    // it away.
    if (!window.ActiveControl() && edit.CanFocus()) edit.SetFocus();

    ui::Label& label = window.Add<ui::Label>();
    label.SetTransparent(true);
    label.SetCaption(caption);
    label.SetFocusControl(&edit);
    int editBottom = edit.BoundsRect().Bottom();
    // The caption is set by now, so Width is that of the text: with RowLeft 150 and a width of 60
    // the label starts at 83 and ends at 143.
    label.SetBounds(cursor.RowLeft - label.Width() - Gap, editBottom - label.Height() - 2, label.Width(),
                    label.Height());

    cursor.RowTop = editBottom + Gap;
    return {&label, &edit};
}

void FreeEditRow(ui::Form& window, EditRow& row) {
    if (row.Label) window.Free(*row.Label);
    if (row.Edit) window.Free(*row.Edit);
    // Cleared pointers make a second call do nothing.
    row = {};
}

BrowseRow AddBrowseRow(ui::Form& window, RowCursor& cursor, const std::string& caption) {
    RowCursor narrower = cursor;
    narrower.RowWidth -= BrowseButtonWidth;
    EditRow row = AddEditRow(window, narrower, caption, false);
    // Only RowTop goes back to the caller, so the narrower width does not carry over to later
    // rows.
    cursor.RowTop = narrower.RowTop;
    ui::Button& button = window.Add<ui::Button>();
    button.SetCaption("...");
    const ui::Rect& edit = row.Edit->BoundsRect();
    button.SetBounds(edit.Right() + 1, edit.Top, BrowseButtonWidth, edit.Height);
    return {row.Label, row.Edit, &button};
}

void FreeBrowseRow(ui::Form& window, BrowseRow& row) {
    if (row.Button) window.Free(*row.Button);
    EditRow edit{row.Label, row.Edit};
    FreeEditRow(window, edit);
    row = {};
}

ui::CheckBox& AddCheckRow(ui::Form& window, RowCursor& cursor, const std::string& caption) {
    ui::CheckBox& box = window.Add<ui::CheckBox>();
    box.SetCaption(caption);
    box.SetBounds(cursor.RowLeft, cursor.RowTop, cursor.RowWidth, box.Height());
    if (!window.ActiveControl() && box.CanFocus()) box.SetFocus();
    cursor.RowTop = box.BoundsRect().Bottom() + Gap;
    return box;
}

}  // namespace wizard
