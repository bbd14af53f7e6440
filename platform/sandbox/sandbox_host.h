// A complete Host over a host folder: C: is ROOT/c, and so on. It starts laid
// out as a fresh Windows machine (windows_layout.h), with its registry in
// memory.
#pragma once
#include <filesystem>
#include <string>

#include "platform/host.h"
#include "platform/sandbox/paths.h"
#include "platform/sandbox/regedit_text.h"
#include "platform/sandbox/sandbox_drives.h"
#include "platform/sandbox/sandbox_files.h"
#include "platform/sandbox/sandbox_libraries.h"
#include "platform/sandbox/sandbox_locale.h"
#include "platform/sandbox/sandbox_registry.h"
#include "platform/sandbox/sandbox_restart.h"
#include "platform/sandbox/sandbox_shell.h"
#include "platform/sandbox/sandbox_shell_open.h"
#include "platform/sandbox/sandbox_system.h"
#include "platform/sandbox/sandbox_wide_names.h"
#include "platform/sandbox/windows_layout.h"

namespace platform::sandbox {

class SandboxHost {
public:
    explicit SandboxHost(std::filesystem::path root) : paths_(std::move(root)), files_(paths_, &registry_) {
        // Runs once all members exist, since it needs the paths, the registry and the system
        // settings together.
        LayOutWindows(paths_, registry_, system_.Settings());
    }

    Host& host() { return host_; }
    const SandboxPaths& Paths() const { return paths_; }
    // The volumes with short names (the default) or without them.
    void SetShortNames(bool kept) { paths_.SetShortNames(kept); }
    // What the Windows programs' entries would ask of the system to name a
    // path outside the code page.
    SandboxWideNames& WideNames() { return wideNames_; }
    SandboxFileSystem& Files() { return files_; }
    SandboxRegistry& Registry() { return registry_; }
    SandboxSystem& System() { return system_; }
    SandboxShellOpen& ShellOpen() { return shellOpen_; }
    SandboxRestart& Restart() { return restart_; }
    SandboxShell& Shell() { return shell_; }
    SandboxDrives& Drives() { return drives_; }
    SandboxLocale& Locale() { return locale_; }

private:
    SandboxPaths paths_;
    SandboxRegistry registry_;
    SandboxFileSystem files_;
    SandboxSystem system_;
    SandboxLibraries libraries_{paths_};
    SandboxShellOpen shellOpen_;
    SandboxRestart restart_;
    SandboxShell shell_{files_};
    SandboxDrives drives_{paths_};
    SandboxWideNames wideNames_{paths_};
    SandboxLocale locale_;
    Host host_{files_, registry_, system_, libraries_, shellOpen_, restart_, shell_, drives_, locale_};
};

}  // namespace platform::sandbox
