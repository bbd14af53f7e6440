// Libraries in the sandbox: native shared objects at the host path of the
// Windows path, loaded with dlopen; calls guarded by signal handlers. Only
// the tests of the support DLL load one (their own fixture): an
// installation in the sandbox loads nothing, and COM servers are read, not
// loaded (server_examination.h).
#pragma once
#include "platform/libraries.h"
#include "platform/sandbox/paths.h"

namespace platform::sandbox {

class SandboxLibraries : public Libraries {
public:
    explicit SandboxLibraries(const SandboxPaths& paths) : paths_(paths) {}

    Result<Handle> Load(const std::string& path) override;
    void* FindExport(Handle library, const char* name) override;
    void Release(Handle library) override;
    std::optional<std::string> CallGuarded(void (*call)(void*), void* context) override;

private:
    const SandboxPaths& paths_;
};

}  // namespace platform::sandbox
