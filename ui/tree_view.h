// A tree of captioned nodes with images from two image lists: a node image
// (ImageIndex; SelectedIndex while the node is selected) and a state image
// (StateIndex, 1 and up; 0 or -1: none), such as the check boxes of a
// components list, and an overlay image (OverlayIndex, 0 and up; -1: none)
// drawn over the node image. The tree owns its nodes.
//
// Expanding a node, by the user or by the program (Expand, MakeVisible),
// first asks CanExpand, which may add or remove the node's children (a tree
// that lists its nodes lazily does so there) or refuse. Every node that the
// tree deletes passes through Deletion first.
//
// A node may also leave open whether it has children at all
// (ChildrenPending): it shows an expand button, and the window asks
// ChildrenWanted the first time it needs to know, that is when it draws the
// node or is about to expand it. A tree of thousands of nodes thus answers
// the question only for the few on screen.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/control.h"
#include "ui/image_list.h"

namespace ui {

class TreeView;

class TreeNode {
public:
    TreeNode(TreeView& owner, TreeNode* parent, std::string text);
    TreeNode(const TreeNode&) = delete;
    TreeNode& operator=(const TreeNode&) = delete;

    TreeView& Owner() const { return owner_; }
    TreeNode* Parent() const { return parent_; }
    int Level() const;
    // Its place among its siblings.
    int Index() const { return int(index_); }
    int Count() const { return int(children_.size()); }
    TreeNode& Item(int index) const;
    TreeNode* GetFirstChild() const;
    TreeNode* GetNextSibling() const;

    const std::string& Text() const { return text_; }
    void SetText(std::string text);
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int index);
    int SelectedIndex() const { return selectedIndex_; }
    void SetSelectedIndex(int index);
    int StateIndex() const { return stateIndex_; }
    void SetStateIndex(int index);
    int OverlayIndex() const { return overlayIndex_; }
    void SetOverlayIndex(int index);
    bool HasStateImage() const { return stateIndex_ > 0; }
    // Whether the node has children is not decided yet (see above).
    bool ChildrenPending() const { return childrenPending_; }
    void SetChildrenPending(bool pending);

    // Only a node with children is ever expanded.
    bool Expanded() const { return expanded_ && !children_.empty(); }
    void Expand(bool recurse);
    void Collapse(bool recurse);

    // Whatever the program attaches to the node.
    void* Data = nullptr;

    // For backends: the user expanded or collapsed the node.
    void ExpandedByUser(bool expanded) { expanded_ = expanded; }

private:
    friend class TreeView;
    void SetExpanded(bool expanded, bool recurse);

    TreeView& owner_;
    TreeNode* parent_;
    size_t index_ = 0;  // among its parent's children
    std::vector<std::unique_ptr<TreeNode>> children_;
    std::string text_;
    int imageIndex_ = -1;
    int selectedIndex_ = -1;
    int stateIndex_ = -1;
    int overlayIndex_ = -1;
    bool expanded_ = false;
    bool childrenPending_ = false;
};

enum TreeHitPart { htNowhere, htOnButton, htOnIndent, htOnStateIcon, htOnIcon, htOnItem, htOnRight };

struct TreeHit {
    TreeNode* Node = nullptr;
    TreeHitPart Part = htNowhere;
};

using TreeChangeEvent = std::function<void(Control& sender, TreeNode* node)>;

class TreeView : public Control {
public:
    explicit TreeView(Form& owner);
    ~TreeView() override;

    // Adds a node as the last child of `parent`, or as the last top-level node.
    TreeNode& AddChild(TreeNode* parent, std::string text);
    // The same with its images, which the window then takes in one step.
    TreeNode& AddChild(TreeNode* parent, std::string text, int imageIndex, int selectedIndex, int stateIndex = -1);
    // The same for a node whose children are not decided yet.
    TreeNode& AddPendingChild(TreeNode* parent, std::string text, int imageIndex, int selectedIndex);
    // Adds a top-level node before `before` (none: after the last one).
    TreeNode& InsertTopLevel(TreeNode* before, std::string text);
    // Deletes a node with its children; a selection inside it is cleared.
    void Delete(TreeNode& node);
    void DeleteChildren(TreeNode& node);
    void Clear();
    TreeNode* GetFirstNode() const { return roots_.empty() ? nullptr : roots_.front().get(); }
    int TopLevelCount() const { return int(roots_.size()); }
    TreeNode& TopLevelItem(int index) const;
    bool Empty() const { return roots_.empty(); }

    // The focused node, or none. Changing it runs Change.
    TreeNode* Selected() const { return selected_; }
    void SetSelected(TreeNode* node);

    void FullExpand();
    void FullCollapse();
    // The window stops drawing between BeginUpdate and the matching
    // EndUpdate, so that filling or expanding many nodes stays quick.
    void BeginUpdate();
    void EndUpdate();
    TreeHit GetHitTestInfoAt(int x, int y) const;
    // Expands the node's ancestors and scrolls the node into view.
    void MakeVisible(TreeNode& node);

    // The node drawn as the target of a drag and drop, or none.
    TreeNode* DropTarget() const { return dropTarget_; }
    void SetDropTarget(TreeNode* node);

    // Node images from the system's small icon list (the shell's, shared:
    // the tree never destroys it) instead of Images.
    bool SystemImages() const { return systemImages_; }
    void SetSystemImages(bool system);
    // Files dropped from the shell reach FilesDropped.
    bool AcceptFiles() const { return acceptFiles_; }
    void SetAcceptFiles(bool accept);

    // Lines and expand buttons at the top level.
    bool ShowRoot() const { return showRoot_; }
    void SetShowRoot(bool show);
    int Indent() const { return indent_; }
    void SetIndent(int indent);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly);
    // When clear, the selected node stays marked while the tree has no focus.
    bool HideSelection() const { return hideSelection_; }
    void SetHideSelection(bool hide);
    const std::shared_ptr<const ImageList>& Images() const { return images_; }
    void SetImages(std::shared_ptr<const ImageList> images);
    const std::shared_ptr<const ImageList>& StateImages() const { return stateImages_; }
    void SetStateImages(std::shared_ptr<const ImageList> images);

    TreeChangeEvent OnChange;
    virtual void Change(TreeNode* node);
    // Whether the node may expand now; may change its children first.
    virtual bool CanExpand(TreeNode& node) { return true; }
    // The window needs to know whether a node with pending children has any;
    // the node is no longer pending, and may get children here.
    virtual void ChildrenWanted(TreeNode& node) {}
    // Called for every node about to be deleted, its children first.
    virtual void Deletion(TreeNode& node) {}
    // Files dropped on the tree at a point of its client area, with the
    // Shift, Alt and Ctrl keys that were down.
    virtual void FilesDropped(Point at, const std::vector<std::string>& files, ShiftState shift) {}

    // For backends: the user focused another node (or none); the user asks
    // to expand a node (returns whether it may), it expanded or collapsed.
    void SelectedByUser(TreeNode* node);
    bool ExpandingByUser(TreeNode& node);
    // For backends and the tree: decides a pending node's children
    // (ChildrenWanted); nothing for a node that is not pending.
    void SettleChildren(TreeNode& node);

private:
    friend class TreeNode;
    TreeNode& Insert(TreeNode* parent, size_t index, std::string text, int imageIndex, int selectedIndex,
                     int stateIndex, bool childrenPending = false);
    void Announce(TreeNode& node);
    void ForgetSelectionIn(TreeNode& node);
    std::vector<std::unique_ptr<TreeNode>>& SiblingsOf(TreeNode* parent) { return parent ? parent->children_ : roots_; }

    std::vector<std::unique_ptr<TreeNode>> roots_;
    TreeNode* selected_ = nullptr;
    TreeNode* dropTarget_ = nullptr;
    bool systemImages_ = false;
    bool acceptFiles_ = false;
    bool showRoot_ = true;
    int indent_ = 19;
    bool readOnly_ = false;
    bool hideSelection_ = true;
    int updateDepth_ = 0;
    std::shared_ptr<const ImageList> images_;
    std::shared_ptr<const ImageList> stateImages_;
};

}  // namespace ui
