// Rows of controls made at run time by the pages that ask for values: a
// layout cursor (RowLeft, RowTop, RowWidth) and the factories that place a
// row at it and move it down. Every control made is owned by the window and
// placed on it; the page that made a row frees it.
#pragma once
#include <string>

#include "ui/ui.h"

namespace wizard {

struct RowCursor {
    int RowLeft = 0;   // where edits begin; labels end 7 pixels before it
    int RowTop = 0;    // top of the next row
    int RowWidth = 0;  // width of an edit
};

struct EditRow {
    ui::Label* Label = nullptr;
    ui::Edit* Edit = nullptr;
};

// An edit at the cursor, at most 255 characters long, in "Courier" 10 point
// when `fixedPitch` is set; it takes the focus when no control of the window
// has it. Its label (transparent, sized to its text, an "&" marking the
// accelerator that moves the focus to the edit) ends 7 pixels before the
// edit, its bottom 2 pixels above the edit's. The next row begins 7 pixels
// below the edit.
EditRow AddEditRow(ui::Form& window, RowCursor& cursor, const std::string& caption, bool fixedPitch);

// Frees the row's controls; the references become nil.
void FreeEditRow(ui::Form& window, EditRow& row);

struct BrowseRow {
    ui::Label* Label = nullptr;
    ui::Edit* Edit = nullptr;
    ui::Button* Button = nullptr;
};

// An edit row 35 pixels narrower than the cursor's width (for this row
// only), then a button captioned "..." right after the edit: 1 pixel to its
// right, as high as the edit and 35 pixels wide.
BrowseRow AddBrowseRow(ui::Form& window, RowCursor& cursor, const std::string& caption);
void FreeBrowseRow(ui::Form& window, BrowseRow& row);

// A check box at the cursor, as wide as the cursor's width; it takes the
// focus when no control of the window has it. The next row begins 7 pixels
// below it.
ui::CheckBox& AddCheckRow(ui::Form& window, RowCursor& cursor, const std::string& caption);

}  // namespace wizard
