// Files dropped from the shell onto a tree view at a point of its client
// area, with no key held: on Windows a real drop handle (HDROP) made here
// and sent to the tree's window as WM_DROPFILES, natively the headless
// backend's drop.
#pragma once
#include <string>
#include <vector>

#include "ui/tree_view.h"

namespace test_support {

void DropFilesFromShell(ui::TreeView& tree, ui::Point at, const std::vector<std::string>& files);

}  // namespace test_support
