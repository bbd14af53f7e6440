/*
 * Passes the drop directly to the headless backend of the tree's application; any other backend
 * makes the cast throw std::bad_cast.
 */
#include "tests/support/shell_drop.h"

#include "ui/application.h"
#include "ui/headless/headless_backend.h"

namespace test_support {

void DropFilesFromShell(ui::TreeView& tree, ui::Point at, const std::vector<std::string>& files) {
    dynamic_cast<ui::headless::HeadlessBackend&>(tree.App().GetBackend()).DropFiles(tree, at, files);
}

}  // namespace test_support
