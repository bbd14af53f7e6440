#include "wizard/closing.h"

namespace wizard {

// The background window closes with the wizard's window (see TFormSetup).
void BtnExitClick(ui::Form& window) { window.PostCloseRequest(); }

}  // namespace wizard
