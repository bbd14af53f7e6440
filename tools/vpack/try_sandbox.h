// The machine `vpack try` installs into: a sandbox in a host folder whose
// registry is kept as a regedit file beside its drives, so that a later run
// into the same folder finds the machine as the last one left it.
#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/sandbox/sandbox_host.h"
#include "tools/vpack/try_options.h"

namespace vpack {

class TrySandbox {
public:
    // Lays out the machine (or loads the one left in the folder) and applies
    // the options' folders, family and disk limit. Throws base::Exception.
    explicit TrySandbox(const TryOptions& options);

    platform::sandbox::SandboxHost& Sandbox() { return *sandbox_; }
    platform::Host& Host() { return sandbox_->host(); }
    const std::filesystem::path& Root() const { return root_; }

    // Opens the files to hold without sharing; throws naming a file that
    // cannot be opened.
    void HoldFiles(const std::vector<std::string>& paths);
    void ReleaseFiles() { held_.clear(); }

    // Writes registry.reg and restart.txt into the folder; returns the
    // restart-time operations as lines ("replace X by Y", "delete X").
    std::vector<std::string> Save();

    std::filesystem::path RegistryFile() const { return root_ / "registry.reg"; }
    std::filesystem::path RestartFile() const { return root_ / "restart.txt"; }

private:
    std::filesystem::path root_;
    std::unique_ptr<platform::sandbox::SandboxHost> sandbox_;
    std::vector<std::unique_ptr<platform::WritableFile>> held_;
};

}  // namespace vpack
