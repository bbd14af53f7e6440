/*
 * Keeps a tree of drives and folders and moves its selection along paths. SelectPath walks down
 * from a drive's node, reading folders as it goes; Change then compares the drive's volume serial,
 * has an exchanged medium read again, and records the path in LastPaths. Reload rebuilds the
 * drives and uses SelectPath to restore the selection. ChangeLock is 0 when free and goes below it
 * while held; Change does nothing until it is back at 0.
 */
#include "dirtree/dir_tree.h"

#include "base/ansi.h"
#include "ui/application.h"
#include "ui/form.h"

namespace dirtree {

int LetterIndex(char letter) {
    char upper = base::AnsiUpperChar(letter);
    return upper >= 'A' && upper <= 'Z' ? upper - 'A' : -1;
}

namespace {

std::string WithBackslash(std::string path) {
    if (path.empty() || path.back() != '\\') path += '\\';
    return path;
}

size_t CountBackslashes(const std::string& path) {
    size_t n = 0;
    for (char c : path) n += c == '\\';
    return n;
}

}  // namespace

TDirTree::TDirTree(ui::Form& owner, platform::Drives& drives, platform::System& system)
    : TreeView(owner), answers_(drives, owner.App().Posted()), drives_(answers_), form_(owner) {
    answers_.OnAnswered = [this](char letter) { DriveAnswered(letter); };
    std::string windows = WithBackslash(system.WindowsFolder().value_or("C:\\Windows"));
    ClosedFolderIcon = drives_.IconIndex(windows, false);
    OpenFolderIcon = drives_.IconIndex(windows, true);
    SetSystemImages(true);
    SetHideSelection(false);
    InitialDirectory = drives_.CurrentDirectory();
    // Every drive starts at its root, index 2 being "C:\"; only the current directory's drive
    // starts deeper. A current directory without a drive letter leaves the roots as they are.
    for (int i = 0; i < 26; ++i) LastPaths[size_t(i)] = std::string(1, char('A' + i)) + ":\\";
    std::string current = drives_.CurrentDirectory();
    if (current.size() >= 2 && current[1] == ':' && LetterIndex(current[0]) >= 0)
        LastPaths[size_t(LetterIndex(current[0]))] = current;
    // The form has one hook, so the earlier one is kept here and put back by the destructor. Trees
    // sharing a form must therefore be destroyed in reverse order of creation.
    previousHook_ = std::move(owner.DeviceChangeHook);
    owner.DeviceChangeHook = [this](ui::Form&) { DeviceChanged(); };
}

TDirTree::~TDirTree() {
    // Set before the nodes go, because ClearNodes ends in Unlock, which calls Change once the lock
    // is back at 0.
    destroying_ = true;
    ChangeLock = 0;
    form_.DeviceChangeHook = std::move(previousHook_);
    ClearNodes();
}

void TDirTree::Loaded() {
    loaded_ = true;
    if (ReadOnStart) FillDrives();
    auto bits = drives_.Attributes(InitialDirectory);
    SelectPath(!InitialDirectory.empty() && bits && (*bits & platform::attr::Directory) ? InitialDirectory
                                                                                        : drives_.CurrentDirectory());
}

void TDirTree::SetDirTypes(TDirTypes types) {
    if (types == dirTypes_) return;
    dirTypes_ = types;
    Reload();
}

void TDirTree::SetGoBelowRecycleBin(bool go) {
    if (go == goBelowRecycleBin_) return;
    goBelowRecycleBin_ = go;
    Reload();
}

const TDirEntry* TDirTree::EntryOf(const ui::TreeNode* node) {
    return node ? static_cast<const TDirEntry*>(node->Data) : nullptr;
}

std::string TDirTree::Directory() const {
    const TDirEntry* entry = EntryOf(Selected());
    return entry ? entry->Path : "?";
}

void TDirTree::SelectPath(std::string path) {
    if (path.empty()) path = drives_.CurrentDirectory();
    // "?" is Directory's answer for no selection, so Reload may hand it on unchecked.
    if (path == "?") return;
    path = path.size() == 1 ? path + ":\\" : WithBackslash(path);
    // A missing path is not walked up to its parent: with "C:\Work" current, "D:\Gone\" becomes
    // "C:\".
    if (!drives_.Attributes(path.substr(0, path.size() - 1))) path = drives_.CurrentDirectory().substr(0, 1) + ":\\";
    ui::ScreenCursorScope hourglass(App(), ui::crHourGlass);
    Updating updating(*this);
    ui::TreeNode* found = nullptr;
    size_t from = 0;
    // One level per backslash: "C:\A\B\" is matched as "C:\", "C:\A\" and "C:\A\B\", the same form
    // as the entries' paths.
    for (size_t i = 1, n = CountBackslashes(path); i <= n; ++i) {
        size_t end = path.find('\\', from);
        std::string prefix = path.substr(0, end + 1);
        from = end + 1;
        ui::TreeNode* node = found ? found->GetFirstChild() : GetFirstNode();
        for (; node; node = node->GetNextSibling()) {
            const TDirEntry* entry = EntryOf(node);
            if (entry && drives_.CompareNames(entry->Path, prefix) == 0) break;
        }
        // A folder can exist and yet have no node, for instance when filtered out; the selection
        // then stays as it was.
        if (!node) return;
        found = node;
        if (!EntryOf(found)->SubdirsRead) ReadSubfolders(*found);
    }
    if (!found) return;
    SetSelected(found);
    // Selecting may read a drive whose medium changed again, deleting the
    // node found: what is selected afterwards is what is shown.
    if (ui::TreeNode* selected = Selected()) MakeVisible(*selected);
}

// Unlike SelectPath, this reads no folders and compares names exactly, so a drive must be given as
// "C:\", not "c:\".
ui::TreeNode* TDirTree::FindNodeByPath(std::string path) const {
    path = WithBackslash(std::move(path));
    ui::TreeNode* found = nullptr;
    size_t from = 0;
    for (size_t end; (end = path.find('\\', from)) != std::string::npos; from = end + 1) {
        std::string prefix = path.substr(0, end + 1);
        ui::TreeNode* node = found ? found->GetFirstChild() : GetFirstNode();
        while (node && !(EntryOf(node) && EntryOf(node)->Path == prefix)) node = node->GetNextSibling();
        if (!node) return nullptr;
        found = node;
    }
    return found;
}

void TDirTree::Reload() {
    std::string previous = Directory();
    FillDrives();
    SelectPath(previous);
    // The old folder may have no node under a changed filter, so its drive is tried next:
    // "C:\A\B\" gives "C:\".
    if (!Empty() && !Selected()) SelectPath(previous.substr(0, 3));
    if (Selected() || Empty()) return;
    try {
        ui::TreeNode* root = ChooseRootForReload();
        const std::string& last = LastPaths[size_t(LetterIndex(EntryOf(root)->Path[0]))];
        SelectPath(last);
        // SelectPath may have ended on another drive or found nothing; the chosen root is then
        // selected itself. Exceptions from this last attempt are dropped, those from the steps
        // above are not.
        if (base::AnsiLowerCase(Directory()) != base::AnsiLowerCase(last)) {
            SetSelected(root);
            Change(root);
        }
    } catch (...) {
    }
}

// The first root node whose drive was read, or the last one.
ui::TreeNode* TDirTree::ChooseRootForReload() const {
    // Needs a tree that is not empty. A root without children also ends the walk; one whose first
    // child is a placeholder or an unread folder is passed over.
    ui::TreeNode* root = GetFirstNode();
    while (root->GetFirstChild() && !(EntryOf(root->GetFirstChild()) && EntryOf(root->GetFirstChild())->SubdirsRead) &&
           root->GetNextSibling())
        root = root->GetNextSibling();
    return root;
}

void TDirTree::Change(ui::TreeNode* node) {
    if (destroying_ || ChangeLock != 0) return;
    if (const TDirEntry* entry = EntryOf(node)) {
        char letter = entry->Path[0];
        int index = LetterIndex(letter);
        if (index >= 0 && VolumeSerial(letter) != VolumeSerials[size_t(index)]) {
            if (ui::TreeNode* driveNode = FindNodeByPath(std::string(1, base::AnsiUpperChar(letter)) + ":\\")) {
                // Reading the drive again can delete the folder node passed in, so the drive's
                // node replaces it first.
                node = driveNode;
                ReadDriveAgain(*driveNode, letter);
            }
        }
    }
    // The entry is fetched anew because the node may have been replaced; an exchanged medium thus
    // resets the drive's last path to its root.
    if (const TDirEntry* entry = EntryOf(node); entry && !entry->Path.empty()) {
        int index = LetterIndex(entry->Path[0]);
        if (index >= 0) LastPaths[size_t(index)] = entry->Path;
    }
    TreeView::Change(node);
}

// The drive's medium changed: its node is read again and, when the
// selection was inside it, takes the selection.
void TDirTree::ReadDriveAgain(ui::TreeNode& driveNode, char letter) {
    // Keeps the deletions and the selection below from re-entering Change, which is the caller.
    // Releasing this lock does not call Change, unlike Unlock.
    ChangeLocked lock(*this);
    ReloadNode(driveNode);
    int32_t serial = 0;
    driveNode.SetText(DriveCaption(letter, serial));
    if (serial != -1) AddChild(&driveNode, "");
    if (!Selected()) SetSelected(&driveNode);
}

// Clicking the node already selected need not change the selection, so an exchanged medium is
// looked for here too and left to Change to handle.
void TDirTree::Click() {
    const TDirEntry* entry = EntryOf(Selected());
    if (entry && VolumeSerial(entry->Path[0]) == VolumeSerials[size_t(LetterIndex(entry->Path[0]))]) TreeView::Click();
    else Change(Selected());
}

void TDirTree::Deletion(ui::TreeNode& node) {
    // The node owns its entry, and the cast is needed for the entry's destructor to run. The
    // caller's pointer inside it is not freed, and OnDeleteItem finds the node already without an
    // entry.
    delete static_cast<TDirEntry*>(node.Data);
    node.Data = nullptr;
    if (OnDeleteItem) OnDeleteItem(*this, node);
}

void TDirTree::ClearNodes() {
    --ChangeLock;
    BeginUpdate();
    Clear();
    Unlock();
    EndUpdate();
}

void TDirTree::Unlock() {
    // Inside another lock, -2 becomes -1 and Change waits for the outer one. A surplus call would
    // leave 1 and block Change for good, so it is cut back to 0.
    if (++ChangeLock > 0) ChangeLock = 0;
    if (ChangeLock == 0) Change(Selected());
}

}  // namespace dirtree
