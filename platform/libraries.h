// Loading a library, finding its exported routines, and calling into it so
// that a processor fault inside the library (an access violation, a division
// by zero) comes back as an error instead of ending the program.
#pragma once
#include <optional>
#include <string>

#include "platform/oserror.h"

namespace platform {

// The calling convention of exported library routines: stdcall on 32-bit
// Windows, the platform's own elsewhere.
#if defined(_WIN32) && defined(__i386__)
#define COBBLE_STDCALL __attribute__((stdcall))
#else
#define COBBLE_STDCALL
#endif

class Libraries {
public:
    using Handle = void*;

    virtual ~Libraries() = default;
    // Loads the library at `path` by its full path, never by a search of
    // the program's folder. The error tells why it could not be loaded.
    [[nodiscard]] virtual Result<Handle> Load(const std::string& path) = 0;
    // GetProcAddress by exact name; nullptr when the library has no such export.
    virtual void* FindExport(Handle library, const char* name) = 0;
    // FreeLibrary.
    virtual void Release(Handle library) = 0;
    // Runs `call(context)`. When a processor fault or another exception that
    // the library does not handle itself happens inside, the call is abandoned
    // and the fault's message is returned ("Access violation at address ...").
    virtual std::optional<std::string> CallGuarded(void (*call)(void*), void* context) = 0;
};

}  // namespace platform
