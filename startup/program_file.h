// The program's own file: the setup runs from a copy its bootstrap made, and
// removes it when it ends, now if it can, else at the next start of Windows.
#pragma once
#include <string>

#include "platform/host.h"

namespace startup {

// `wininitPath` may be empty: it is then found from the Windows folder.
void DeleteProgramFile(platform::Host& host, std::string wininitPath);

}  // namespace startup
