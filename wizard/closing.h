// Leaving the wizard. A click handler never destroys the window it runs in:
// it posts the window's private close request, which closes the window (and
// so ends the program) once the handler has returned.
#pragma once
#include "ui/form.h"

namespace wizard {

// Exit, decline, Abort, Restart later and the aborted page's button.
void BtnExitClick(ui::Form& window);

}  // namespace wizard
