// TFormDirSel: the modal dialog in which the user picks a folder. An edit
// box holds the path; the directory tree below it follows what is typed (it
// selects the nearest existing folder of the typed path, while the text
// stays as typed), and selecting a folder in the tree writes its path into
// the edit box. The text of the edit box is the answer, so a folder that
// does not exist yet can be named.
#pragma once
#include "dirtree/dir_tree.h"
#include "ui/ui.h"

namespace dirtree {

class TFormDirSel : public ui::Form {
public:
    // Creates the form with its tree filled; the tree selects
    // "C:\Program Files", or the current directory when that does not exist.
    TFormDirSel(ui::Application& app, platform::Drives& drives, platform::System& system);

    ui::Edit Edit{*this};
    TDirTree DirTree;
    ui::Button BtnOK{*this};
    ui::Button BtnCancel{*this};

    void EditChange();
    void DirTreeChange();
    void DriveAnswered(char letter);
    // OK closes the dialog, unless the typed folder has no name in the code
    // page (a new folder named outside it): then the user is told and the
    // dialog stays.
    void BtnOKClick();

private:
    platform::Drives& drives_;  // the tree's: typing never waits for a slow drive
    bool updating_ = false;
};

// The nearest existing folder of a typed path, as the dialog moves its tree:
// one trailing backslash removed; a single letter is its drive ("c" gives
// "c:"); else the path is walked up, parent by parent, while it does not
// exist and has a parent.
std::string NearestExistingFolder(const std::string& typed, platform::Drives& drives);

// What OK tells of a typed folder outside the code page, naming the nearest
// folder that exists.
std::string NewFolderOutsideCodePageMessage(const std::string& existing);

}  // namespace dirtree
