// The self-registration of a COM server through any Libraries: how the Win32
// shell calls DllRegisterServer, and DllUnregisterServer. (The sandbox never
// calls them: it records the registration instead, see
// platform/sandbox/server_examination.h.)
#pragma once
#include <string>

#include "platform/libraries.h"
#include "platform/shell.h"

namespace platform {

// Loads the library, calls its export "DllRegisterServer" (no arguments,
// stdcall) under Libraries::CallGuarded, and releases the library again,
// also after a fault.
ServerRegistration SelfRegister(Libraries& libraries, const std::string& path);
// The same with the export "DllUnregisterServer".
ServerRegistration SelfUnregister(Libraries& libraries, const std::string& path);

}  // namespace platform
