// The system's handle of a form's window, for the calls that want an owner
// window (the support DLL's AllowInstallation, the shell's open requests).
// The program supplies the real handle; tests and tools supply their own.
#pragma once
#include <cstdint>
#include <functional>

#include "ui/form.h"

namespace wizard {

using WindowHandleOf = std::function<uintptr_t(const ui::Form& form)>;

}  // namespace wizard
