// The window class each kind of control is made of: the real one on Windows,
// and the name its headless record carries, so that tests and test drivers
// can look for the same names in both.
#pragma once
#include "ui/backend.h"

namespace ui {

inline constexpr const char* kFormWindowClass = "CobblestowForm";

const char* WindowClassOf(ControlKind kind);

}  // namespace ui
