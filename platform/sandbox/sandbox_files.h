// The file system of the sandbox: Windows semantics over a host folder.
#pragma once
#include "platform/files.h"
#include "platform/sandbox/paths.h"

namespace platform::sandbox {

class SandboxFileSystem : public FileSystem {
public:
    explicit SandboxFileSystem(const SandboxPaths& paths) : paths_(paths) {}

    Result<std::unique_ptr<File>> OpenRead(const std::string& path) override;
    bool FileExists(const std::string& path) override;
    Result<uint32_t> GetAttributes(const std::string& path) override;

private:
    // The host path of an existing file or folder, or the Win32 code saying why not.
    std::expected<std::filesystem::path, uint32_t> Existing(const std::string& path) const;

    const SandboxPaths& paths_;
};

}  // namespace platform::sandbox
