// Libraries loaded by their full path (system_library.h) and GetProcAddress,
// with calls guarded by a structured exception handler.
#pragma once
#include "platform/libraries.h"

namespace platform::win32 {

class Win32Libraries : public Libraries {
public:
    Result<Handle> Load(const std::string& path) override;
    void* FindExport(Handle library, const char* name) override;
    void Release(Handle library) override;
    std::optional<std::string> CallGuarded(void (*call)(void*), void* context) override;
};

}  // namespace platform::win32
