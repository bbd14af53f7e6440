// The advanced route from the welcome page's Advanced button: the folders
// page (one row per install folder: an edit with its path and a "..." button
// that opens the folder dialog), the file types page when the package has
// file types (one check box per type the package itself brings), then the
// full components page. Edited folders are stored only when the user
// proceeds, ticked types only when the user proceeds from their page; going
// back discards what was changed on the page.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dirtree/dir_sel.h"
#include "folders/install_folders.h"
#include "folders/named_folders.h"
#include "package/filetypes.h"
#include "platform/drives.h"
#include "platform/system.h"
#include "wizard/accelerators.h"
#include "wizard/main_window.h"
#include "wizard/row_factories.h"

namespace wizard {

struct AdvancedSources {
    const std::vector<std::string>& Texts;
    folders::SpecialFolders& Folders;
    package::FileTypeList& FileTypes;
    // Sets an install folder to the path typed in its row; the components'
    // top-level folders follow it.
    std::function<void(folders::TSpecialFolder& folder, const std::string& typed)> SetFolderPath;
    // Enters the full components page; its Back runs the given step, which
    // returns along the route.
    std::function<void(std::function<void()> back)> EnterFullComponents;
    platform::Drives& Drives;
    platform::System& System;
    CodePageRules CodePage;
};

class AdvancedPage {
public:
    AdvancedPage(MainWindow& window, AdvancedSources sources);
    ~AdvancedPage();

    // The folders page; without install folders it is passed through at once.
    void BtnAdvancedClick();
    void FoldersBack();
    void FoldersProceed();
    // The "..." button of row `row` of the rows made `made`-th.
    void BrowseFolder(size_t row, unsigned made);
    void ShowFileTypesPage();
    void FileTypesBack();
    void FileTypesProceed();
    // Back of the full components page: the file types page when there are
    // file types, else the folders page when there are install folders,
    // else the welcome page.
    void BackFromComponents();

    // While a page is shown: the rows and check boxes (nil when none).
    const std::vector<BrowseRow>& FolderRows() const { return rows_; }
    const std::vector<ui::CheckBox*>& TypeBoxes() const { return boxes_; }
    // The pane the rows of either page lie in: rows beyond what fits above
    // Back, Proceed and Abort scroll.
    const ui::RowPane& Rows() const { return pane_; }
    ui::RowPane& Rows() { return pane_; }
    // The folder dialog, once it has been opened.
    dirtree::TFormDirSel* FolderDialog() const { return dialog_.get(); }

private:
    void FocusFirstTypeBox();
    void ShowFolderDialog(size_t row, unsigned made);
    void ShowFoldersPage();
    void RemoveFolderRows();
    void RemoveTypeBoxes();
    void ShowRouteButtons();
    void PlacePane();
    void MakeRoomForScrollBar();
    void EnterComponents();

    MainWindow& window_;
    AdvancedSources in_;
    RowCursor cursor_;
    ui::RowPane pane_;
    std::vector<BrowseRow> rows_;
    unsigned rowsMade_ = 0;  // how many times the folder rows were made
    bool browsing_ = false;  // the folder dialog is being made or shown
    // For work posted to run later: it runs only while the page exists.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    std::vector<ui::CheckBox*> boxes_;
    std::unique_ptr<dirtree::TFormDirSel> dialog_;
};

// "Path" of a folder row as FoldersProceed takes it.
using folders::TypedFolderPath;

}  // namespace wizard
