#include "wizard/closing.h"

namespace wizard {

// The background window is not made yet; once it is, it closes here at once.
void BtnExitClick(ui::Form& window) { window.PostCloseRequest(); }

}  // namespace wizard
