#include <cstring>

#include "tests/support/shell_drop.h"
#include "ui/win32/window_peer.h"
// After <windows.h>, which they need.
#include <shlobj.h>

namespace test_support {

// A DROPFILES header followed by the names, each ending in a zero, and one
// zero more; the window that takes the drop releases it (DragFinish).
void DropFilesFromShell(ui::TreeView& tree, ui::Point at, const std::vector<std::string>& files) {
    size_t size = sizeof(DROPFILES) + 1;
    for (const std::string& file : files) size += file.size() + 1;
    HGLOBAL memory = GlobalAlloc(GHND, size);
    auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
    drop->pFiles = sizeof(DROPFILES);
    drop->pt = {at.X, at.Y};
    drop->fNC = FALSE;
    drop->fWide = FALSE;
    char* name = reinterpret_cast<char*>(drop) + sizeof(DROPFILES);
    for (const std::string& file : files) {
        std::memcpy(name, file.c_str(), file.size());
        name += file.size() + 1;
    }
    GlobalUnlock(memory);
    HWND window = static_cast<ui::win32::WindowPeer*>(tree.GetPeer())->Handle();
    SendMessageA(window, WM_DROPFILES, WPARAM(memory), 0);
}

}  // namespace test_support
