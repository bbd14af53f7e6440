#include "wizard/row_factories.h"

namespace wizard {

namespace {

constexpr int Gap = 7;
constexpr int MaxValueLength = 255;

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
    if (!window.ActiveControl() && edit.CanFocus()) edit.SetFocus();

    ui::Label& label = window.Add<ui::Label>();
    label.SetTransparent(true);
    label.SetCaption(caption);
    label.SetFocusControl(&edit);
    int editBottom = edit.BoundsRect().Bottom();
    label.SetBounds(cursor.RowLeft - label.Width() - Gap, editBottom - label.Height() - 2, label.Width(),
                    label.Height());

    cursor.RowTop = editBottom + Gap;
    return {&label, &edit};
}

void FreeEditRow(ui::Form& window, EditRow& row) {
    if (row.Label) window.Free(*row.Label);
    if (row.Edit) window.Free(*row.Edit);
    row = {};
}

}  // namespace wizard
