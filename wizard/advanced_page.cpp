#include "wizard/advanced_page.h"

#include "engine/core/messages.h"
#include "wizard/welcome_page.h"

namespace wizard {

AdvancedPage::AdvancedPage(MainWindow& window, AdvancedSources sources)
    : window_(window), in_(std::move(sources)), pane_(window) {
    window_.BtnAdvanced.OnClick = [this](ui::Control&) { BtnAdvancedClick(); };
}

AdvancedPage::~AdvancedPage() = default;

void AdvancedPage::BtnAdvancedClick() {
    HideWelcomePage(window_);
    ShowFoldersPage();
}

void AdvancedPage::ShowFoldersPage() {
    cursor_.RowLeft = window_.ClientWidth() / 3;
    cursor_.RowTop = window_.LabelIdentity.Top();
    cursor_.RowWidth = window_.ClientWidth() - cursor_.RowLeft - 7;
    PlacePane();
    rows_.clear();
    ++rowsMade_;
    for (auto& entry : in_.Folders) {
        BrowseRow row = AddBrowseRow(window_, cursor_, entry.Folder.Caption);
        row.Edit->SetText(entry.Folder.Path);
        row.Button->OnClick = [this, index = rows_.size(), made = rowsMade_](ui::Control&) {
            BrowseFolder(index, made);
        };
        rows_.push_back(row);
        pane_.AddRow({row.Label, row.Edit, row.Button});
    }
    MakeRoomForScrollBar();
    window_.BtnBack.OnClick = [this](ui::Control&) { FoldersBack(); };
    window_.BtnProceed.OnClick = [this](ui::Control&) { FoldersProceed(); };
    ShowRouteButtons();
    if (rows_.empty()) {
        FoldersProceed();
        return;
    }
    rows_.front().Edit->SetFocus();
}

// The rows take the page from the cursor's top down to a gap above Back,
// Proceed and Abort, across the window but for its margins.
void AdvancedPage::PlacePane() {
    constexpr int Margin = 7;
    int bottom = window_.BtnBack.Top() - Margin;
    pane_.SetArea({Margin, cursor_.RowTop, window_.ClientWidth() - 2 * Margin + 1, bottom - cursor_.RowTop});
}

// Rows of a pane that scrolls end a pixel before its scroll bar: a row's
// button moves left, its edit or check box narrows.
void AdvancedPage::MakeRoomForScrollBar() {
    if (!pane_.Scrolls()) return;
    int end = pane_.ScrollBarLeft() - 1;
    for (BrowseRow& row : rows_) {
        int room = row.Button->BoundsRect().Right() - end;
        if (room <= 0) continue;
        row.Button->SetLeft(row.Button->Left() - room);
        row.Edit->SetWidth(row.Edit->Width() - room);
    }
    for (ui::CheckBox* box : boxes_)
        if (box && box->BoundsRect().Right() > end) box->SetWidth(end - box->Left());
}

void AdvancedPage::ShowRouteButtons() {
    window_.BtnBack.Show();
    window_.BtnProceed.Show();
    window_.BtnAbort.Show();
}

void AdvancedPage::RemoveFolderRows() {
    pane_.Clear();
    for (BrowseRow& row : rows_) FreeBrowseRow(window_, row);
    rows_.clear();
}

void AdvancedPage::FoldersBack() {
    RemoveFolderRows();
    ShowWelcomePage(window_);
    window_.BtnBack.Hide();
    window_.BtnProceed.Hide();
    window_.BtnAbort.Hide();
}

void AdvancedPage::FoldersProceed() {
    // A new folder typed with characters outside the code page has no name
    // the installation could create it by: the user is told, and stays.
    for (size_t i = 0; i < rows_.size() && i < in_.Folders.Count(); ++i)
        if (rows_[i].Edit->TextOutsideCodePage()) {
            std::string existing = dirtree::NearestExistingFolder(rows_[i].Edit->Text(), in_.Drives);
            window_.App().MessageBox(&window_, dirtree::NewFolderOutsideCodePageMessage(existing), window_.Caption(),
                                     ui::miWarning, ui::mbOK);
            return;
        }
    for (size_t i = 0; i < rows_.size() && i < in_.Folders.Count(); ++i)
        in_.SetFolderPath(in_.Folders[i].Folder, rows_[i].Edit->Text());
    if (in_.FileTypes.empty()) {
        FoldersBack();
        HideWelcomePage(window_);
        EnterComponents();
    } else {
        ShowFileTypesPage();
    }
}

void AdvancedPage::ShowFileTypesPage() {
    RemoveFolderRows();
    engine::Messages texts(in_.Texts);
    window_.LabelIdentity.SetCaption(texts.Text(item::FileTypesIntroduction));
    window_.LabelIdentity.Show();
    cursor_.RowLeft = 28;
    cursor_.RowTop = window_.LabelIdentity.BoundsRect().Bottom() + 7;
    PlacePane();
    boxes_.assign(in_.FileTypes.size(), nullptr);
    for (size_t i = 0; i < in_.FileTypes.size(); ++i) {
        const auto& [text, type] = in_.FileTypes[i];
        if (type.OnlyPrevious) continue;
        boxes_[i] = &AddCheckRow(window_, cursor_, text);
        boxes_[i]->SetChecked(type.Register);
        pane_.AddRow({boxes_[i]});
    }
    MakeRoomForScrollBar();
    window_.BtnBack.OnClick = [this](ui::Control&) { FileTypesBack(); };
    window_.BtnProceed.OnClick = [this](ui::Control&) { FileTypesProceed(); };
    ShowRouteButtons();
    FocusFirstTypeBox();
}

// The page opens with its first check box focused (Space ticks it, Enter
// proceeds); with none, Proceed has the focus.
void AdvancedPage::FocusFirstTypeBox() {
    for (ui::CheckBox* box : boxes_)
        if (box) {
            box->SetFocus();
            return;
        }
    window_.BtnProceed.SetFocus();
}

void AdvancedPage::RemoveTypeBoxes() {
    pane_.Clear();
    for (ui::CheckBox*& box : boxes_) {
        if (box) window_.Free(*box);
        box = nullptr;
    }
    boxes_.clear();
}

void AdvancedPage::FileTypesBack() {
    RemoveTypeBoxes();
    window_.LabelIdentity.Hide();
    if (in_.Folders.Count() > 0) ShowFoldersPage();
    else FoldersBack();
}

void AdvancedPage::FileTypesProceed() {
    // Types without a box keep the Register value they had.
    for (size_t i = 0; i < boxes_.size() && i < in_.FileTypes.size(); ++i)
        if (boxes_[i]) in_.FileTypes[i].second.Register = boxes_[i]->Checked();
    RemoveTypeBoxes();
    window_.LabelIdentity.Hide();
    EnterComponents();
}

void AdvancedPage::EnterComponents() {
    if (in_.EnterFullComponents) in_.EnterFullComponents([this] { BackFromComponents(); });
}

void AdvancedPage::BackFromComponents() {
    if (!in_.FileTypes.empty()) ShowFileTypesPage();
    else if (in_.Folders.Count() > 0) ShowFoldersPage();
    else FoldersBack();
}

// The row is known by its place and by the making of the rows it belongs
// to, never by the address of a button that may have been freed since.
//
// One dialog at a time: a click on "..." that comes while the dialog is
// being made or shown (the second click of a double click) opens none.
void AdvancedPage::BrowseFolder(size_t row, unsigned made) {
    if (browsing_) return;
    if (dialog_) {
        ShowFolderDialog(row, made);
        return;
    }
    browsing_ = true;
    dialog_ = std::make_unique<dirtree::TFormDirSel>(window_.App(), in_.Drives, in_.System);
    dialog_->SetOwnerForm(&window_);
    engine::Messages texts(in_.Texts);
    dialog_->BtnOK.SetCaption(texts.Text(item::OkButton));
    dialog_->BtnCancel.SetCaption(texts.Text(item::CancelButton));
    // What the user did while the dialog was made was aimed at the wizard
    // (a key in a row, Back): it goes there first, in its order, and may
    // leave the rows this click was for. It is delivered once this click's
    // handler has returned, since it may free the button clicked.
    window_.App().Posted()->Post([this, alive = std::weak_ptr<int>(alive_), row, made] {
        if (alive.expired()) return;
        window_.App().ProcessInput();
        browsing_ = false;
        ShowFolderDialog(row, made);
    });
}

void AdvancedPage::ShowFolderDialog(size_t row, unsigned made) {
    if (made != rowsMade_ || row >= rows_.size()) return;
    browsing_ = true;
    struct Done {
        bool& browsing;
        ~Done() { browsing = false; }
    } done{browsing_};
    dialog_->SetCaption(StripAccelerators(in_.Folders[row].Folder.Caption, in_.CodePage));
    dialog_->Edit.SetText(rows_[row].Edit->Text());
    // Each use starts in the edit, whichever button closed the last one.
    dialog_->Edit.SetFocus();
    bool chosen = dialog_->ShowModal() == ui::mrOk;
    if (chosen && made == rowsMade_ && row < rows_.size()) rows_[row].Edit->SetText(dialog_->Edit.Text());
}

}  // namespace wizard
