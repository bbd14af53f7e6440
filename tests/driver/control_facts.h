// What the driver reads of a window's child controls, straight from the
// system: class, window text, place in the parent's client area and state.
// Reading never waits for the program under test, which may be busy.
#pragma once
#include <string>
#include <vector>

#include "tests/driver/win.h"

namespace driver {

struct ControlFacts {
    HWND Window = nullptr;
    int Index = 0;  // place among the parent's children: the z-order, which is the tab order
    std::string ClassName;
    std::string Text;
    RECT Bounds{};         // client coordinates of the parent
    bool Visible = false;  // the control's own visibility flag
    bool Enabled = false;
    bool Default = false;  // a push button drawn as the default button
    bool TabStop = false;
    bool Checked = false;
};

// `programAnswers` starts true and turns false once the program does not
// answer a question in time; it is then not asked again.
ControlFacts FactsOf(HWND control, int index, bool& programAnswers);
// The direct children of `parent`, top of the z-order first.
std::vector<ControlFacts> ChildrenOf(HWND parent);
// One line: "#3 Button "&Install" at 49,126 200x29 visible enabled default tab".
std::string Describe(const ControlFacts& control);
// The text of any window; edit controls are asked, with a short bound.
std::string WindowTextOf(HWND window);
std::string ClassNameOf(HWND window);

}  // namespace driver
