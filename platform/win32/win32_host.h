// The Host of the real program: every role through the Win32 API.
#pragma once
#include "platform/host.h"
#include "platform/win32/win32_drives.h"
#include "platform/win32/win32_files.h"
#include "platform/win32/win32_libraries.h"
#include "platform/win32/win32_locale.h"
#include "platform/win32/win32_registry.h"
#include "platform/win32/win32_restart.h"
#include "platform/win32/win32_shell.h"
#include "platform/win32/win32_shell_open.h"
#include "platform/win32/win32_system.h"

namespace platform::win32 {

class Win32Host {
public:
    Host& host() { return host_; }

private:
    Win32FileSystem files_;
    Win32Registry registry_;
    Win32System system_;
    Win32Libraries libraries_;
    Win32ShellOpen shellOpen_;
    Win32Restart restart_;
    Win32Shell shell_{libraries_};
    Win32Drives drives_;
    Win32Locale locale_;
    Host host_{files_, registry_, system_, libraries_, shellOpen_, restart_, shell_, drives_, locale_};
};

}  // namespace platform::win32
