// Everything the system asks of the operating system, bundled by role and
// passed down by reference. One implementation calls Win32, the other works
// on a Windows-like view of a host folder.
#pragma once
#include "platform/files.h"

namespace platform {

struct Host {
    FileSystem& Files;
};

}  // namespace platform
