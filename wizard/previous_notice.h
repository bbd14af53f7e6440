// What the welcome page tells about a previous installation of the product:
// status lines below the header, the hints of Install and Components
// extended, and the default button moved to Components (the same release)
// or Exit (an older one).
#pragma once
#include <string>

#include "engine/log/previous_installation.h"
#include "wizard/main_window.h"

namespace wizard {

// A transparent label at left 7 and at `top`, added to StatusLabels (the
// welcome page shows and hides it); returns the top of the next line.
int AddStatusLine(MainWindow& window, int top, const std::string& text);

// The lines begin 7 pixels above LabelIdentity.
void ShowPreviousInstallation(MainWindow& window, const engine::PreviousInstallationNotice& notice);

}  // namespace wizard
