// The components page: the components in a tree with check-box state
// images, the description of the one in focus and the size line. Two forms:
// the short one (from the welcome page) lists the components the user may
// choose; the full one (from the advanced route) lists them all and has a
// check box that shows each component's folders, files and shortcuts below
// it.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "package/components.h"
#include "package/filetable.h"
#include "platform/files.h"
#include "wizard/main_window.h"

namespace wizard {

struct ComponentsSources {
    std::vector<package::TComponent>& Components;
    const package::FileTable& Files;
    const std::vector<std::string>& Texts;
    // The application folder as it stands now; "" when no folder defines it.
    std::function<std::string()> AppFolder;
    platform::FileStore& Disks;  // the free space of its drive
    char DecimalSeparator = '.';
};

class ComponentsPage {
public:
    // Wires the tree's and the check box's events and gives the tree its
    // image lists. The tree stays empty until FillComponentTree.
    ComponentsPage(MainWindow& window, ComponentsSources sources);

    // Rebuilds the tree: every component in order, or only the visible ones;
    // no detail node exists then, and no lines at the root are shown.
    void FillComponentTree(bool shortOnly);
    // The required flags again, then every component node's state image.
    void UpdateComponentStates();
    // TotalSize again, and the size line in LabelLicense.
    void UpdateSizeLine();
    // Below every component node, its component's folders, files, shortcuts
    // and internet shortcuts: a folder's subfolders first, then its entries
    // in order. Raises EDamagedPackage for an entry that is cut short or
    // names a file the table does not hold.
    void AddDetailNodes();

    // The short form, from the welcome page's Components button: the short
    // tree (built again when a full form left the full one behind), focused.
    void BtnComponentsClick();
    // The full form, from the advanced route. Back restores the choices,
    // rebuilds the short tree and runs `backToAdvanced`, which shows the
    // advanced page the user came from (or the welcome page).
    void ShowFullForm(std::function<void()> backToAdvanced);

    // Proceed on either form, after the page's own controls are hidden:
    // the license page, or onward as its accept step would go.
    std::function<void()> OnProceed;

    int64_t TotalSize() const { return totalSize_; }
    bool DetailBuilt() const { return detailBuilt_; }

private:
    void ComponentsBack();
    void ComponentsBackFull(const std::function<void()>& backToAdvanced);
    void ComponentsProceed();
    void HidePage();
    void RestoreSelection();
    void Toggle(ui::TreeNode* node);
    void TreeComponentsChange(ui::TreeNode* node);
    void TreeComponentsMouseDown(int x, int y);
    void TreeComponentsKeyDown(ui::Key& key);
    void CheckComponentsDetailClick();
    void OpenPage();
    void FocusTree();
    struct FolderNode {
        ui::TreeNode* Node;
        const package::TComponentFolder* Folder;
    };
    // The node of `folder` (already added) and those of its subfolders,
    // recursively, each recorded in `added`.
    void AddFolderNodes(ui::TreeNode& node, const package::TComponentFolder& folder, std::vector<FolderNode>& added);
    void AddEntryNodes(ui::TreeNode& node, const package::TComponentFolder& folder);
    int64_t ComponentSize(size_t index);
    void ShowSizeWarning(bool warn);

    MainWindow& window_;
    ComponentsSources in_;
    int64_t totalSize_ = 0;
    bool detailBuilt_ = false;
    bool shortTree_ = true;                // the tree holds the visible components only
    std::vector<int64_t> componentSizes_;  // by index, -1 until first summed
};

}  // namespace wizard
