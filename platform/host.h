// Everything the system asks of the operating system, bundled by role and
// passed down by reference. One implementation calls Win32, the other works
// on a Windows-like view of a host folder; platform/faults wraps either.
#pragma once
#include "platform/drives.h"
#include "platform/files.h"
#include "platform/libraries.h"
#include "platform/locale.h"
#include "platform/registry.h"
#include "platform/restart.h"
#include "platform/shell.h"
#include "platform/shell_open.h"
#include "platform/system.h"

namespace platform {

struct Host {
    FileStore& Files;
    platform::Registry& Registry;
    platform::System& System;
    platform::Libraries& Libraries;
    platform::ShellOpen& ShellOpen;
    platform::SystemRestart& Restart;
    platform::Shell& Shell;
    platform::Drives& Drives;
    platform::Locale& Locale;
};

}  // namespace platform
