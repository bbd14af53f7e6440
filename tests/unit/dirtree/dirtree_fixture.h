// A sandbox machine with drives and folders of a test's choosing, a shown
// headless form, and a directory tree on it made on demand (after the test
// has laid out its folders and set the tree's properties).
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "dirtree/dir_tree.h"
#include "tests/support/scratch_sandbox.h"
#include "ui/headless/headless_backend.h"
#include "ui/ui.h"

namespace test_support {

class DirTreeTest : public ::testing::Test {
protected:
    ScratchSandbox machine;
    platform::sandbox::SandboxDrives& drives = machine->Drives();
    std::unique_ptr<ui::headless::HeadlessBackend> owned = std::make_unique<ui::headless::HeadlessBackend>();
    ui::headless::HeadlessBackend& sim = *owned;
    ui::Application app{std::move(owned)};
    ui::Form form{app};
    std::unique_ptr<dirtree::TDirTree> tree;

    void SetUp() override {
        form.SetClientSize(400, 300);
        form.Show();
        drives.SetCurrentDirectory("C:\\Users\\User\\Downloads");
        Folder("C:\\Users\\User\\Downloads");
    }

    void Folder(const std::string& path) { std::filesystem::create_directories(*machine->Paths().ToHost(path)); }
    void Folders(const std::vector<std::string>& paths) {
        for (const auto& p : paths) Folder(p);
    }
    void Drive(char letter, uint32_t type, std::string label = "", bool ready = true) {
        platform::sandbox::SandboxDrive d;
        d.Type = type;
        d.Label = std::move(label);
        d.Serial = 0x1000u + uint32_t(letter);
        d.Ready = ready;
        drives.SetDrive(letter, d);
    }

    // The tree, made but not yet loaded: set its properties, then Load().
    dirtree::TDirTree& Make() {
        tree = std::make_unique<dirtree::TDirTree>(form, drives, machine->System());
        tree->SetBounds(0, 0, 400, 300);
        return *tree;
    }
    dirtree::TDirTree& Load() {
        if (!tree) Make();
        tree->Loaded();
        return *tree;
    }

    static std::vector<std::string> Texts(const ui::TreeNode* first) {
        std::vector<std::string> texts;
        for (const ui::TreeNode* n = first; n; n = n->GetNextSibling()) texts.push_back(n->Text());
        return texts;
    }
    std::vector<std::string> RootTexts() const { return Texts(tree->GetFirstNode()); }
    static bool IsPlaceholder(const ui::TreeNode* node) { return node && !node->Data && node->Text().empty(); }
    ui::TreeNode& Node(const std::string& path) {
        ui::TreeNode* node = tree->FindNodeByPath(path);
        if (!node) throw std::runtime_error("no node " + path);
        return *node;
    }
    std::vector<std::string> ChildTexts(const std::string& path) { return Texts(Node(path).GetFirstChild()); }
};

}  // namespace test_support
