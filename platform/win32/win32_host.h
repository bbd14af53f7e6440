// The Host of the real program: every role through the Win32 API.
#pragma once
#include "platform/host.h"
#include "platform/win32/win32_files.h"

namespace platform::win32 {

class Win32Host {
public:
    Host& host() { return host_; }

private:
    Win32FileSystem files_;
    Host host_{files_};
};

}  // namespace platform::win32
