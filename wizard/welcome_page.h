// The welcome page: the column of big buttons, the hint line and the lines
// about a previous installation. The header labels and the icons belong to
// every page and are never hidden.
#pragma once
#include "wizard/main_window.h"

namespace wizard {

// Places the column of big buttons, 35 pixels apart, with Install as the
// default button, and the hint line beside it; all of them visible.
void LayOutWelcomePage(MainWindow& window);

// Shows Install, Advanced and Exit, then Readme and Components when they
// belong to the page, then the hint line and the status lines; the default
// button takes the focus.
void ShowWelcomePage(MainWindow& window);
// Hides the five big buttons, the hint line and the status lines.
void HideWelcomePage(MainWindow& window);

// The column keeps no gaps. Without a read-me, Readme is hidden and Exit,
// Advanced and Components (in that order) each take the top of the button
// above them.
void RemoveReadmeButton(MainWindow& window);
// Without components to choose, Components is hidden and Exit and Advanced
// move up one place.
void RemoveComponentsButton(MainWindow& window);

}  // namespace wizard
