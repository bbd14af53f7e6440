// What the Win32 backend's parts share: the application, the font and brush
// caches, and the state of the message loop.
#pragma once
#include <map>

#include "ui/color.h"
#include "ui/win32/fonts.h"
#include "ui/win32/gdi.h"

namespace ui {
class Application;
}

namespace ui::win32 {

struct Context {
    Application* App = nullptr;
    HINSTANCE Instance = nullptr;
    FontCache Fonts;
    // Set while Application::ProcessPaintMessages runs: the program's work
    // goes on inside a handler, and no window may be closed under it.
    bool PaintsOnly = false;
    // The window whose WM_MOUSELEAVE we have asked for.
    HWND TrackedWindow = nullptr;
    int NextControlId = 100;
    HMODULE RichEditLibrary = nullptr;

    COLORREF Rgb(Color color) const {
        return IsSystemColor(color) ? GetSysColor(SystemColorIndex(color)) : COLORREF(color);
    }
    HBRUSH Brush(Color color) {
        COLORREF rgb = Rgb(color);
        auto found = brushes_.find(rgb);
        if (found == brushes_.end()) found = brushes_.emplace(rgb, UniqueBrush(CreateSolidBrush(rgb))).first;
        return found->second.get();
    }

private:
    std::map<COLORREF, UniqueBrush> brushes_;
};

}  // namespace ui::win32
