// The self-registration of a COM server through any Libraries: the one way
// Shell::RegisterServer calls DllRegisterServer, and Shell::UnregisterServer
// DllUnregisterServer.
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
