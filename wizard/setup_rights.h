// Whether this user may install: the machine-wide settings must be writable.
// The test leaves the value "Setup" (the program's own path) under
// HKEY_LOCAL_MACHINE\Software\Halcyra\Quorvex.
#pragma once
#include <string>

#include "platform/registry.h"

namespace wizard {

// Creates or opens the key with read and write access, writes the REG_SZ
// "Setup" holding `programPath` (as a 261-byte buffer holds it, its zero
// counted), closes it, opens it again for reading only and reads the value
// back into a second 261-byte buffer. True only when every step succeeds and
// the two strings are the same, compared exactly.
bool TestRegistryAccess(platform::Registry& registry, const std::string& programPath);

}  // namespace wizard
