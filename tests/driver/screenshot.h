// A picture of part of the screen, as the user sees it, saved as a 24-bit BMP.
#pragma once
#include <string>

#include "tests/driver/win.h"

namespace driver {

// Throws a Failure naming the file when the picture cannot be taken or saved.
void SaveScreenArea(const RECT& area, const std::string& path);

}  // namespace driver
