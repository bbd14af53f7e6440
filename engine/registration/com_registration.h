// Registering installed files after the installation: COM servers through
// their own DllRegisterServer, type libraries through OLE Automation.
#pragma once
#include <string>

#include "platform/shell.h"

namespace engine {

// True only when the library loaded and its DllRegisterServer returned 0;
// a library that cannot be loaded, has no such export, refuses or faults
// gives false.
bool RegisterComServer(platform::Shell& shell, const std::string& path);

// Loads and registers the type library, with the path's folder (ending in
// "\") as its help folder. Raises "An error occurred while trying to register
// the type library <path>:", two carriage returns and the system's message.
void RegisterTypeLibrary(platform::Shell& shell, const std::string& path);

// The message of a type library that could not be registered.
std::string TypeLibraryFailure(const std::string& path, const std::string& reason);

}  // namespace engine
