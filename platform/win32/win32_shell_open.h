// Opening targets through ShellExecuteA.
#pragma once
#include "platform/shell_open.h"

namespace platform::win32 {

class Win32ShellOpen : public ShellOpen {
public:
    bool Open(const OpenRequest& request) override;
};

}  // namespace platform::win32
