/*
 * Runs the page where the user chooses components, on controls that belong to the main window.
 * FillComponentTree gives each component node a Data pointer to its component; detail nodes are
 * added without one, and so clicks, keys and state updates tell the two apart. A toggle changes
 * Selected, then renews the required flags, the state images and the size line. OpenPage saves the
 * choices on entry, both ways back restore them, and proceeding keeps them. Detail nodes are built
 * when the check box is first clicked after a fill.
 */
#include "wizard/components_page.h"

#include "engine/core/messages.h"
#include "package/entries.h"
#include "wizard/component_images.h"
#include "wizard/component_state.h"
#include "wizard/size_line.h"
#include "wizard/welcome_page.h"

namespace wizard {

namespace {

package::TComponent* ComponentOf(const ui::TreeNode* node) {
    return node ? static_cast<package::TComponent*>(node->Data) : nullptr;
}

ui::TreeNode& TopLevelAncestor(ui::TreeNode& node) {
    ui::TreeNode* top = &node;
    while (top->Parent()) top = top->Parent();
    return *top;
}

// Stops the tree drawing for as long as it lives.
class DrawingPause {
public:
    // Tying the pair to a scope ends the pause also when an exception leaves it, such as one
    // raised for a damaged entry while detail nodes are added.
    explicit DrawingPause(ui::TreeView& tree) : tree_(tree) { tree_.BeginUpdate(); }
    ~DrawingPause() { tree_.EndUpdate(); }
    DrawingPause(const DrawingPause&) = delete;
    DrawingPause& operator=(const DrawingPause&) = delete;

private:
    ui::TreeView& tree_;
};

}  // namespace

// in_ is declared before componentSizes_, so it is ready when its component count is read here.
// The handlers capture this: the page must outlive the events of these controls.
ComponentsPage::ComponentsPage(MainWindow& window, ComponentsSources sources)
    : window_(window), in_(std::move(sources)), componentSizes_(in_.Components.size(), -1) {
    ui::TreeView& tree = window_.TreeComponents;
    tree.SetImages(ComponentNodeImages());
    tree.SetStateImages(ComponentStateImages());
    tree.OnChange = [this](ui::Control&, ui::TreeNode* node) { TreeComponentsChange(node); };
    // The second press of a double click is the same click again for the
    // user: a double click on a box toggles it once.
    tree.OnMouseDown = [this](ui::Control&, ui::MouseButton, ui::ShiftState shift, int x, int y) {
        if (!(shift & ui::ssDouble)) TreeComponentsMouseDown(x, y);
    };
    tree.OnKeyDown = [this](ui::Control&, ui::Key& key, ui::ShiftState) { TreeComponentsKeyDown(key); };
    window_.CheckComponentsDetail.OnClick = [this](ui::Control&) { CheckComponentsDetailClick(); };
}

void ComponentsPage::FillComponentTree(bool shortOnly) {
    ui::TreeView& tree = window_.TreeComponents;
    DrawingPause pause(tree);
    tree.Clear();
    tree.SetShowRoot(false);
    // Clear has removed the detail nodes too, so the next click on the check box has to build them
    // again.
    detailBuilt_ = false;
    shortTree_ = shortOnly;
    for (package::TComponent& component : in_.Components) {
        if (shortOnly && !component.Visible) continue;
        ui::TreeNode& node = tree.AddChild(nullptr, component.Name, niComponent, niComponent, StateImageOf(component));
        // Points into the vector itself, so the vector must not grow or be reordered while the
        // tree holds nodes. A node's position is no substitute for it, as the short tree skips
        // invisible components.
        node.Data = &component;
    }
}

void ComponentsPage::UpdateComponentStates() {
    package::UpdateRequired(in_.Components);
    // Walks siblings from the first node, so it visits the top level and never the detail nodes.
    // The flags are renewed before this because the state image depends on them.
    for (ui::TreeNode* node = window_.TreeComponents.GetFirstNode(); node; node = node->GetNextSibling())
        if (const package::TComponent* component = ComponentOf(node)) node->SetStateIndex(StateImageOf(*component));
}

int64_t ComponentsPage::ComponentSize(size_t index) {
    // A negative size means not summed yet; 0 is a valid result and is kept. Later calls reuse the
    // sum, so a component's folders must not change afterwards.
    if (componentSizes_[index] < 0) componentSizes_[index] = FolderTreeSize(*in_.Components[index].Folders, in_.Files);
    return componentSizes_[index];
}

void ComponentsPage::UpdateSizeLine() {
    totalSize_ = 0;
    for (size_t i = 0; i < in_.Components.size(); ++i)
        if (in_.Components[i].Selected || in_.Components[i].Required) totalSize_ += ComponentSize(i);
    // Asked again at each update, because the application folder may by now be on another drive.
    int64_t freeSpace = FreeSpaceOfDrive(in_.Disks, in_.AppFolder ? in_.AppFolder() : std::string());
    int64_t percent = SizePercent(totalSize_, freeSpace);
    engine::Messages texts(in_.Texts);
    window_.LabelLicense.SetCaption(
        texts.Format(item::SpaceRequired, SizeText(totalSize_, in_.DecimalSeparator), percent));
    ShowSizeWarning(percent > WarningPercent);
}

void ComponentsPage::ShowSizeWarning(bool warn) {
    ui::Label& line = window_.LabelLicense;
    if (!warn) {
        line.SetParentFont(true);
        return;
    }
    // Starts from the window's font, not the label's, so repeated warnings do not build on one
    // another.
    ui::Font font = window_.Font();
    font.Color = ui::Rgb(255, 0, 0);
    font.Style |= ui::fsBold;
    line.SetFont(font);
}

// Two passes give the same tree as adding each folder's subfolders and then
// its entries, recursively: every folder node of every component first, then
// the entry nodes, each appended below its folder's node after the folder
// children it already has. A tree view window that finds the parent of each
// new item by searching its items in the order they were added (as Wine's
// does) then finds every parent among the first few thousand, instead of
// among tens of thousands of file nodes.
void ComponentsPage::AddDetailNodes() {
    std::vector<FolderNode> folders;
    for (ui::TreeNode* node = window_.TreeComponents.GetFirstNode(); node; node = node->GetNextSibling())
        if (const package::TComponent* component = ComponentOf(node))
            AddFolderNodes(*node, *component->Folders, folders);
    for (const FolderNode& folder : folders) AddEntryNodes(*folder.Node, *folder.Folder);
}

void ComponentsPage::AddFolderNodes(ui::TreeNode& node, const package::TComponentFolder& folder,
                                    std::vector<FolderNode>& added) {
    // Recorded before its children, so parents precede their subfolders: A holding B and D, with C
    // inside B, gives A, B, C, D.
    added.push_back({&node, &folder});
    ui::TreeView& tree = window_.TreeComponents;
    for (const auto& [name, child] : folder.Children)
        AddFolderNodes(tree.AddChild(&node, name, niFolder, niOpenFolder), *child, added);
}

void ComponentsPage::AddEntryNodes(ui::TreeNode& node, const package::TComponentFolder& folder) {
    if (folder.Entries.empty()) return;
    ui::TreeView& tree = window_.TreeComponents;
    for (const package::Entry& entry : package::DecodeEntries(folder.Entries, folder.RawName)) {
        std::string caption;
        int image = niFile;
        if (const auto* file = std::get_if<package::FileEntry>(&entry)) {
            caption = in_.Files.FileNameOf(file->FileNumber);
        } else if (const auto* shortcut = std::get_if<package::ShortcutEntry>(&entry)) {
            // A shortcut is captioned with the name of the file it points to.
            caption = in_.Files.FileNameOf(shortcut->Target);
            image = niShortcut;
        } else {
            // std::get throws std::bad_variant_access for another alternative, so a new kind of
            // entry needs its own branch above.
            caption = std::get<package::UrlEntry>(entry).Name;
            image = niInternetShortcut;
        }
        tree.AddChild(&node, std::move(caption), image, image);
    }
}

void ComponentsPage::BtnComponentsClick() {
    // shortTree_ is true from the start, so this does not fill a tree that was never filled:
    // FillComponentTree must have run before.
    if (!shortTree_) FillComponentTree(true);
    OpenPage();
}

void ComponentsPage::OpenPage() {
    HideWelcomePage(window_);
    window_.TreeComponents.Show();
    window_.MemoComponent.Show();
    window_.BtnBack.OnClick = [this](ui::Control&) { ComponentsBack(); };
    window_.BtnProceed.OnClick = [this](ui::Control&) { ComponentsProceed(); };
    UpdateSizeLine();
    for (ui::Control* control : std::initializer_list<ui::Control*>{&window_.LabelLicense, &window_.BtnBack,
                                                                    &window_.BtnProceed, &window_.BtnAbort})
        control->Show();
    // Taken at each opening, before the user can toggle anything, so Back undoes just the changes
    // of this visit.
    for (package::TComponent& component : in_.Components) component.SavedSelected = component.Selected;
    FocusTree();
}

// The tree takes the keyboard, its first component in focus (and its
// description shown), so that Space chooses at once.
void ComponentsPage::FocusTree() {
    ui::TreeView& tree = window_.TreeComponents;
    if (!tree.Selected() && tree.GetFirstNode()) tree.SetSelected(tree.GetFirstNode());
    tree.SetFocus();
}

void ComponentsPage::ShowFullForm(std::function<void()> backToAdvanced) {
    FillComponentTree(false);
    OpenPage();
    // Must follow OpenPage, which installs the short form's Back handler.
    window_.BtnBack.OnClick = [this, back = std::move(backToAdvanced)](ui::Control&) { ComponentsBackFull(back); };
    window_.CheckComponentsDetail.Show();
    window_.CheckComponentsDetail.SetChecked(false);
}

void ComponentsPage::HidePage() {
    for (ui::Control* control : std::initializer_list<ui::Control*>{
             &window_.CheckComponentsDetail, &window_.TreeComponents, &window_.MemoComponent, &window_.LabelLicense})
        control->Hide();
}

// Required is derived from the choices, so restoring Selected alone would leave old flags and
// check boxes behind.
void ComponentsPage::RestoreSelection() {
    for (package::TComponent& component : in_.Components) component.Selected = component.SavedSelected;
    UpdateComponentStates();
}

void ComponentsPage::ComponentsBack() {
    HidePage();
    RestoreSelection();
    ShowWelcomePage(window_);
    for (ui::Control* control :
         std::initializer_list<ui::Control*>{&window_.BtnBack, &window_.BtnProceed, &window_.BtnAbort})
        control->Hide();
}

void ComponentsPage::ComponentsBackFull(const std::function<void()>& backToAdvanced) {
    HidePage();
    RestoreSelection();
    // The handler that runs this is replaced by the page shown next: keep
    // what it needs before that.
    std::function<void()> back = backToAdvanced;
    if (back) back();
    // Leaves shortTree_ true again, so BtnComponentsClick can open the page without another
    // rebuild.
    FillComponentTree(true);
}

// The size line's label and the Back button are not hidden here, and the choices stay as the user
// made them.
void ComponentsPage::ComponentsProceed() {
    for (ui::Control* control :
         std::initializer_list<ui::Control*>{&window_.TreeComponents, &window_.MemoComponent,
                                             &window_.CheckComponentsDetail, &window_.BtnProceed, &window_.BtnAbort})
        control->Hide();
    if (OnProceed) OnProceed();
}

void ComponentsPage::Toggle(ui::TreeNode* node) {
    package::TComponent* component = ComponentOf(node);
    // A detail node, no node at all or a fixed component ends here, so callers need not check
    // first.
    if (!component || !CanToggle(*component)) return;
    component->Selected = !component->Selected;
    // Must come before the size line, which also counts components that are required but not
    // selected.
    UpdateComponentStates();
    UpdateSizeLine();
}

void ComponentsPage::TreeComponentsChange(ui::TreeNode* node) {
    if (!node) return;
    // For a file or folder at any depth, the description shown is that of the component it lies
    // under.
    if (const package::TComponent* component = ComponentOf(&TopLevelAncestor(*node)))
        window_.MemoComponent.SetText(component->Description);
}

void ComponentsPage::TreeComponentsMouseDown(int x, int y) {
    ui::TreeHit hit = window_.TreeComponents.GetHitTestInfoAt(x, y);
    if (hit.Node && hit.Part == ui::htOnStateIcon) Toggle(hit.Node);
}

void ComponentsPage::TreeComponentsKeyDown(ui::Key& key) {
    if (key != ui::vkSpace && key != ui::vkReturn) return;
    Toggle(window_.TreeComponents.Selected());
    // The key is cleared even when the node in focus could not be toggled.
    key = ui::vkNone;
}

void ComponentsPage::CheckComponentsDetailClick() {
    ui::TreeView& tree = window_.TreeComponents;
    DrawingPause pause(tree);
    if (!detailBuilt_) {
        // Set before the nodes are added: should AddDetailNodes raise an error part way, a later
        // click does not add the same folders a second time.
        detailBuilt_ = true;
        AddDetailNodes();
    }
    if (window_.CheckComponentsDetail.Checked()) {
        tree.SetShowRoot(true);
        tree.FullExpand();
    } else {
        // Collapsing keeps the detail nodes, so ticking the box again merely expands them.
        tree.SetShowRoot(false);
        tree.FullCollapse();
    }
}

}  // namespace wizard
