/*
 * Gives a form's native window handle as a plain integer.
 */
#include "apps/setup/program_services.h"
#include "ui/win32/window_peer.h"

namespace setup_app {

uintptr_t WindowHandleOf(const ui::Form& form) { return reinterpret_cast<uintptr_t>(ui::win32::FormWindowOf(form)); }

}  // namespace setup_app
