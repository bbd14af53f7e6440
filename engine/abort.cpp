/*
 * The error flag is set before the question, so it stays set whether the user answers Yes or No.
 */
#include "engine/abort.h"

namespace engine {

void AskContinue(Installation& installation, const std::string& message) {
    installation.State.ErrorsOccurred = true;
    std::string text = installation.Messages.ContinuePrompt(installation.In.Product.ProductTitle, message);
    if (!installation.Ui.AskYesNo(installation.In.WindowCaption, text)) throw EAbortInstallation();
}

}  // namespace engine
