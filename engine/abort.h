// The user's refusal to go on after an error.
#pragma once
#include <string>

#include "base/errors.h"
#include "engine/installation.h"

namespace engine {

// Raised when the user answers No to the error prompt; carries no message of
// its own.
class EAbortInstallation : public base::EAbort {};

// The error prompt: sets ErrorsOccurred and asks whether to continue after
// `message`. Returns for Yes; raises EAbortInstallation for No.
void AskContinue(Installation& installation, const std::string& message);

}  // namespace engine
