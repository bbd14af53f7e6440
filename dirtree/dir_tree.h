// TDirTree: a tree of the computer's drives and their folders. Drives are
// the root nodes; a folder's sub-folders are listed only when its node is
// expanded or a path through it is selected, and until then a node that has
// at least one sub-folder carries an invisible placeholder child (no entry,
// empty text) so that it shows an expand button. Whether a listed folder has
// a sub-folder is looked up (probed) when the tree view first shows its node
// or expands it, so that a folder of thousands costs only its listing.
//
// The control selects the node of a typed path (Directory), remembers the
// last selected path of every drive, filters folders by attributes, by the
// recycle-bin rule and by the caller's OnAddDir, follows drives that come and
// go (DeviceChanged, through its form's device-change hook) and media that
// are exchanged, marks shared folders with the share overlay, and passes
// files dropped onto a folder to OnDropFiles.
//
// Everything it learns about drives and folders comes through
// platform::Drives, so the rules run natively over the sandbox as well, and
// through DriveAnswers, so that a drive that does not answer (a network
// drive whose server is gone) never holds the user-interface thread: its
// node shows the drive as waiting ("(N:) ...", an expand button) and is
// described again, with its folders, when the drive has answered.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "dirtree/drive_answers.h"
#include "platform/drives.h"
#include "platform/files.h"
#include "platform/system.h"
#include "ui/tree_view.h"

namespace dirtree {

enum TDirType : uint8_t { dtReadOnly, dtHidden, dtSystem, dtArchive, dtNormal, dtAll };
enum TDriveType : uint8_t { drtUnknown, drtRemovable, drtFixed, drtRemote, drtCDRom, drtRamDisk };

// Sets of the enumerations above: bit n is the member of order n.
using TDirTypes = uint8_t;
using TDriveTypes = uint8_t;
constexpr uint8_t Bit(uint8_t member) { return uint8_t(1u << member); }
inline constexpr TDriveTypes AllDriveTypes = 0x3F;

// The record every drive and folder node carries; placeholders carry none.
struct TDirEntry {
    std::string Path;          // always ends with "\"; a drive's is "X:\"
    bool SubdirsRead = false;  // the children are the listed sub-folders
    void* Data = nullptr;      // the caller's pointer (see OnFindDir)
};

// One entry of a listing, as OnFindDir fills it.
struct TDirRec {
    uint32_t Attr = 0;  // attribute bits; 0x10 marks a folder
    std::string Name;   // without path
    void* Data = nullptr;
};

class TDirTree;

using TAddFileEvent = std::function<void(TDirTree& sender, const std::string& fileName, bool& doAdd)>;
// Replaces the file system's listing: fill `rec` and set `result` to 0 while
// there are entries, to anything else at the end.
using TFindDirEvent =
    std::function<void(TDirTree& sender, const std::string& path, TDirRec& rec, int& result, bool first)>;
using TNodeEvent = std::function<void(TDirTree& sender, ui::TreeNode& node)>;
using TDropFilesEvent = std::function<void(TDirTree& sender, int x, int y, const std::string& dropDir,
                                           const std::vector<std::string>& dropFiles, ui::ShiftState shift)>;

class TDirTree : public ui::TreeView {
public:
    // Reads the folder icons and the current directory; installs the
    // device-change hook on the form. No nodes until Loaded.
    TDirTree(ui::Form& owner, platform::Drives& drives, platform::System& system);
    ~TDirTree() override;

    // After the properties are set: fills the drives when ReadOnStart is set
    // and selects InitialDirectory (or the current directory when it does
    // not exist).
    void Loaded();

    TAddFileEvent OnAddDir;
    TNodeEvent OnDeleteItem;
    TNodeEvent OnGetIcon;
    TFindDirEvent OnFindDir;
    TDropFilesEvent OnDropFiles;
    // A drive that kept the tree waiting has answered and its node has been
    // described again ('\\' for a share named by its server).
    std::function<void(TDirTree& sender, char letter)> OnDriveAnswered;

    bool ReadOnStart = true;
    bool FastLoad = false;
    std::string InitialDirectory;
    TDirTypes DirTypes() const { return dirTypes_; }
    void SetDirTypes(TDirTypes types);
    bool GoBelowRecycleBin() const { return goBelowRecycleBin_; }
    void SetGoBelowRecycleBin(bool go);
    TDriveTypes DriveTypes() const { return driveTypes_; }
    void SetDriveTypes(TDriveTypes types);
    bool ShowShareOverlay() const { return showShareOverlay_; }
    void SetShowShareOverlay(bool show);
    bool AcceptDropFiles() const { return AcceptFiles(); }
    void SetAcceptDropFiles(bool accept) { SetAcceptFiles(accept); }

    // The selected node's path with its trailing backslash; "?" when nothing
    // (or a placeholder) is selected. Writing selects the path (SelectPath).
    std::string Directory() const;
    void SetDirectory(const std::string& path) { SelectPath(path); }

    void Reload();
    void FillDrives();
    // Removes the nodes of drives that went and adds those of new drives;
    // true when something changed.
    bool RefreshDrives();
    // The system announced a device change.
    void DeviceChanged();
    // The drive of `letter` answered what it was asked before.
    void DriveAnswered(char letter);
    // Questions of the drive are still unanswered.
    bool DriveWaiting(char letter) const { return answers_.Waiting(letter); }
    // The drives as the tree asks them: a slow one never holds the caller.
    platform::Drives& Answers() { return answers_; }
    void SetDrivePatience(std::chrono::milliseconds patience) { answers_.SetPatience(patience); }

    static const TDirEntry* EntryOf(const ui::TreeNode* node);
    ui::TreeNode* FindNodeByPath(std::string path) const;
    const std::vector<std::string>& DroppedFiles() const { return droppedFiles_; }

    // After "(X:) " in the caption of a drive that has not answered yet.
    static constexpr const char* WaitingCaption = "waiting for the drive to answer";

    // State the Parts of the control share.
    std::array<std::string, 26> LastPaths;
    std::array<int32_t, 26> VolumeSerials{};
    uint32_t KnownDrives = 0;
    int ChangeLock = 0;
    int ClosedFolderIcon = -1;
    int OpenFolderIcon = -1;

    // The control's rules, for its tests.
    uint32_t DriveMask();
    std::string DriveCaption(char letter, int32_t& serial);
    int32_t VolumeSerial(char letter);
    bool DirAccepted(const std::string& path);
    bool DirTypeAccepted(uint32_t attributes) const;
    void SelectPath(std::string path);

    // ui::TreeView.
    void Change(ui::TreeNode* node) override;
    void Click() override;
    bool CanExpand(ui::TreeNode& node) override;
    void ChildrenWanted(ui::TreeNode& node) override;
    void Deletion(ui::TreeNode& node) override;
    void FilesDropped(ui::Point at, const std::vector<std::string>& files, ui::ShiftState shift) override;

private:
    class Listing;
    // An update of the nodes (the window does not draw) for the object's
    // life: a tree view that draws lays out its shown items again after
    // every added or deleted item.
    class Updating {
    public:
        explicit Updating(TDirTree& tree) : tree_(tree) { tree_.BeginUpdate(); }
        ~Updating() { tree_.EndUpdate(); }
        Updating(const Updating&) = delete;
        Updating& operator=(const Updating&) = delete;

    private:
        TDirTree& tree_;
    };
    // The change lock held for the object's life.
    class ChangeLocked {
    public:
        explicit ChangeLocked(TDirTree& tree) : tree_(tree) { --tree_.ChangeLock; }
        ~ChangeLocked() { ++tree_.ChangeLock; }
        ChangeLocked(const ChangeLocked&) = delete;
        ChangeLocked& operator=(const ChangeLocked&) = delete;

    private:
        TDirTree& tree_;
    };
    // The drive nodes rebuilt: the change lock and an update of the nodes
    // for the object's life; `afterwards` runs when both have ended, in
    // every case.
    class DriveRefill {
    public:
        DriveRefill(TDirTree& tree, std::function<void()> afterwards)
            : tree_(tree), afterwards_(std::move(afterwards)) {
            --tree_.ChangeLock;
            tree_.BeginUpdate();
        }
        ~DriveRefill() {
            ++tree_.ChangeLock;
            tree_.EndUpdate();
            afterwards_();
        }
        DriveRefill(const DriveRefill&) = delete;
        DriveRefill& operator=(const DriveRefill&) = delete;

    private:
        TDirTree& tree_;
        std::function<void()> afterwards_;
    };

    ui::TreeNode& AddDriveNode(const std::string& root, void* data);
    ui::TreeNode& InsertDriveNode(const std::string& root, void* data);
    void DescribeDriveNode(ui::TreeNode& node, const std::string& root, void* data);
    // The icons the shell gives every plain folder.
    struct FolderIcons {
        int Closed;
        int Open;
    };
    ui::TreeNode& AddFolderNode(ui::TreeNode& parent, std::string path, const std::string& name, void* data,
                                const FolderIcons* plain);
    void Attach(ui::TreeNode& node, const std::string& path, void* data);
    void SetNodeIcons(ui::TreeNode& node, int icon);
    void FillDriveChildren(ui::TreeNode& node, const std::string& root);
    void ReadSubfolders(ui::TreeNode& node);
    void ProbeSubfolders(ui::TreeNode& node);
    void ReloadNode(ui::TreeNode& node);
    void ReadDriveAgain(ui::TreeNode& driveNode, char letter);
    void ClearNodes();
    void Unlock();
    void MediaCheck();
    void ApplyShareOverlays(ui::TreeNode* first);
    int ShareOverlayIndex(const ui::TreeNode& node);
    ui::TreeNode* ChooseRootForReload() const;

    DriveAnswers answers_;
    platform::Drives& drives_;  // answers_
    ui::Form& form_;
    std::function<void(ui::Form&)> previousHook_;
    TDirTypes dirTypes_ = Bit(dtNormal) | Bit(dtAll);
    TDriveTypes driveTypes_ = AllDriveTypes;
    bool goBelowRecycleBin_ = false;
    bool showShareOverlay_ = false;
    bool loaded_ = false;
    bool destroying_ = false;
    std::vector<std::string> droppedFiles_;
};

// The letter's index in LastPaths and VolumeSerials, or -1.
int LetterIndex(char letter);

}  // namespace dirtree
