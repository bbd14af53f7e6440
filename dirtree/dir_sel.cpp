#include "dirtree/dir_sel.h"

#include <cctype>

#include "base/ansi.h"

namespace dirtree {

namespace {

// The directory part of s + "." (up to and including its last backslash or
// colon), less one trailing backslash.
std::string ParentOf(const std::string& s) {
    std::string dotted = s + ".";
    size_t last = dotted.find_last_of("\\:");
    std::string parent = last == std::string::npos ? std::string() : dotted.substr(0, last + 1);
    if (!parent.empty() && parent.back() == '\\') parent.pop_back();
    return parent;
}

}  // namespace

std::string NearestExistingFolder(const std::string& typed, platform::Drives& drives) {
    std::string s = typed;
    if (!s.empty() && s.back() == '\\') s.pop_back();
    if (s.size() == 1 && std::isalpha(static_cast<unsigned char>(s[0]))) return s + ":";
    for (std::string parent = ParentOf(s); s != parent && !drives.Attributes(s); parent = ParentOf(s)) s = parent;
    return s;
}

TFormDirSel::TFormDirSel(ui::Application& app, platform::Drives& drives, platform::System& system)
    : Form(app), DirTree(*this, drives, system), drives_(DirTree.Answers()) {
    SetCaption("Select Folder");
    SetBorderStyle(ui::bsDialog);
    SetBorderIcons(ui::biSystemMenu);
    SetPosition(ui::poScreenCenter);
    SetClientSize(378, 268);

    // 21 pixels high whatever the system's fonts make of an edit's own height.
    Edit.SetAutoSize(false);
    Edit.SetBounds(7, 7, 365, 21);
    Edit.OnChange = [this](ui::Control&) { EditChange(); };
    DirTree.SetBounds(7, 35, 365, 197);
    DirTree.SetReadOnly(true);
    DirTree.OnChange = [this](ui::Control&, ui::TreeNode*) { DirTreeChange(); };
    DirTree.OnDriveAnswered = [this](TDirTree&, char letter) { DriveAnswered(letter); };
    BtnOK.SetBounds(168, 238, 99, 25);
    BtnOK.SetCaption("OK");
    BtnOK.SetDefault(true);
    BtnOK.OnClick = [this](ui::Control&) { BtnOKClick(); };
    BtnCancel.SetBounds(273, 238, 99, 25);
    BtnCancel.SetCaption("Cancel");
    BtnCancel.SetCancel(true);
    BtnCancel.SetModalResult(ui::mrCancel);

    // Hidden and system folders, and removable, CD-ROM and RAM drives, are
    // left out.
    DirTree.ReadOnStart = true;
    DirTree.FastLoad = false;
    DirTree.InitialDirectory = "C:\\Program Files";
    DirTree.SetDirTypes(Bit(dtArchive) | Bit(dtNormal));
    DirTree.SetGoBelowRecycleBin(false);
    DirTree.SetDriveTypes(Bit(drtUnknown) | Bit(drtFixed) | Bit(drtRemote));
    DirTree.Loaded();
}

namespace {

// Set while one side of the pair writes the other, so that the change it
// causes is not written back.
class Updating {
public:
    explicit Updating(bool& flag) : flag_(flag) { flag_ = true; }
    ~Updating() { flag_ = false; }
    Updating(const Updating&) = delete;
    Updating& operator=(const Updating&) = delete;

private:
    bool& flag_;
};

}  // namespace

void TFormDirSel::EditChange() {
    if (updating_) return;
    Updating updating(updating_);
    DirTree.SetDirectory(NearestExistingFolder(Edit.Text(), drives_));
}

std::string NewFolderOutsideCodePageMessage(const std::string& existing) {
    bool drive = existing.size() == 2 && existing[1] == ':';
    return "The folder typed here has a name with characters outside the system's code page, and no short "
           "name by which this setup could reach it: it does not exist yet in " +
           existing + (drive ? "\\" : "") +
           " (or its drive keeps no short names).\r\rChoose a name made of characters of the code page, or "
           "create the folder first: one that exists is reached by its short name.";
}

void TFormDirSel::BtnOKClick() {
    if (Edit.TextOutsideCodePage()) {
        App().MessageBox(this, NewFolderOutsideCodePageMessage(NearestExistingFolder(Edit.Text(), drives_)), Caption(),
                         ui::miWarning, ui::mbOK);
        return;
    }
    SetModalResult(ui::mrOk);
}

// A path typed while its drive kept the tree waiting is looked for again
// now that the drive has answered; the text stays as typed.
void TFormDirSel::DriveAnswered(char letter) {
    std::string typed = Edit.Text();
    char typedLetter = typed.size() >= 2 && typed[1] == ':' ? base::AnsiUpperChar(typed[0]) : '\\';
    if (typedLetter == letter || (typed.size() == 1 && base::AnsiUpperChar(typed[0]) == letter)) EditChange();
}

void TFormDirSel::DirTreeChange() {
    if (updating_) return;
    Updating updating(updating_);
    Edit.SetText(DirTree.Directory());
}

}  // namespace dirtree
