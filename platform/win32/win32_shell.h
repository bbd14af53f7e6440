// The shell role through COM and OLE Automation: IShellLinkA with
// IPersistFile for links, LoadTypeLib and RegisterTypeLib for type
// libraries, and the host's libraries for the self-registration of COM
// servers.
// COM is initialised for the calling thread on first use and uninitialised
// when the object goes.
#pragma once
#include "platform/shell.h"
#include "platform/libraries.h"

namespace platform::win32 {

class Win32Shell : public Shell {
public:
    explicit Win32Shell(Libraries& libraries) : libraries_(libraries) {}
    ~Win32Shell() override;
    Win32Shell(const Win32Shell&) = delete;
    Win32Shell& operator=(const Win32Shell&) = delete;

    LinkResult<void> SaveLink(const ShellLink& link, const std::string& path) override;
    LinkResult<ShellLink> LoadLink(const std::string& path) override;
    ServerRegistration RegisterServer(const std::string& path) override;
    Result<void> RegisterTypeLibrary(const std::string& path, const std::string& helpFolder) override;
    ServerRegistration UnregisterServer(const std::string& path) override;
    Result<void> UnregisterTypeLibrary(const std::string& path) override;

private:
    void EnsureCom();

    Libraries& libraries_;
    bool comTried_ = false;
    bool comToRelease_ = false;
};

}  // namespace platform::win32
