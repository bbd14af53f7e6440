// The shell role of the sandbox. Links are link records (link_record.h)
// written through the sandbox's files, so that they fail the way files do
// (a missing folder, a folder of that name, a file in use). A COM server's
// self-registration is recorded, never run: the file is read as a PE library
// and its export checked (server_examination.h); calling DllRegisterServer is
// left to Windows. Type libraries are files that begin like one ("MSFT" or
// "SLTG"); registering one is recorded.
#pragma once
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/shell.h"

namespace platform::sandbox {

class SandboxShell : public Shell {
public:
    struct ServerRecord {
        std::string Path;
        ServerRegistration Registration;
    };
    struct TypeLibraryRecord {
        std::string Path;
        std::string HelpFolder;
    };

    explicit SandboxShell(FileStore& files) : files_(files) {}

    LinkResult<void> SaveLink(const ShellLink& link, const std::string& path) override;
    LinkResult<ShellLink> LoadLink(const std::string& path) override;
    ServerRegistration RegisterServer(const std::string& path) override;
    Result<void> RegisterTypeLibrary(const std::string& path, const std::string& helpFolder) override;
    // Recorded only, package code is not run again: a server whose
    // registration succeeded here is taken off Servers (Registered); any
    // other existing file answers NoEntryPoint, a missing one NotLoaded.
    ServerRegistration UnregisterServer(const std::string& path) override;
    // Takes a registered type library off TypeLibraries; the load error for
    // one that is not registered.
    Result<void> UnregisterTypeLibrary(const std::string& path) override;

    // Every unregistration attempted, in order.
    const std::vector<std::string>& Unregistered() const { return unregistered_; }

    // Every self-registration attempted, in order, with what Windows would
    // have found before calling the routine.
    const std::vector<ServerRecord>& Servers() const { return servers_; }
    // The type libraries registered, each path once, in the order of their
    // first registration (a later one updates its help folder).
    const std::vector<TypeLibraryRecord>& TypeLibraries() const { return typeLibraries_; }

private:
    Result<std::string> ReadWhole(const std::string& path, uint32_t limit);

    FileStore& files_;
    std::vector<ServerRecord> servers_;
    std::vector<TypeLibraryRecord> typeLibraries_;
    std::vector<std::string> unregistered_;
};

}  // namespace platform::sandbox
