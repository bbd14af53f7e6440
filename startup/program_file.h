// The program's own file: the setup runs from a copy its bootstrap made, and
// removes it when it ends, now if it can, else at the next start of Windows.
// A copy in the private folder its bootstrap names (the environment variable
// below) is left to the bootstrap, which removes that folder once the setup
// has ended: a run that needs no restart then asks for none.
#pragma once
#include <string>

#include "platform/host.h"

namespace startup {

inline constexpr const char* BootstrapFolderVariable = "COBBLESTOW_SETUP_FOLDER";

// `wininitPath` may be empty: it is then found from the Windows folder.
void DeleteProgramFile(platform::Host& host, std::string wininitPath);

}  // namespace startup
