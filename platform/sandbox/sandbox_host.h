// A complete Host over a host folder: C: is ROOT/c, and so on.
#pragma once
#include <filesystem>

#include "platform/host.h"
#include "platform/sandbox/paths.h"
#include "platform/sandbox/sandbox_files.h"

namespace platform::sandbox {

class SandboxHost {
public:
    explicit SandboxHost(std::filesystem::path root) : paths_(std::move(root)), files_(paths_) {}

    Host& host() { return host_; }
    const SandboxPaths& Paths() const { return paths_; }

private:
    SandboxPaths paths_;
    SandboxFileSystem files_;
    Host host_{files_};
};

}  // namespace platform::sandbox
