/*
 * Fills the sandbox with folders and the registry values that name them. LayOutWindows makes the
 * system's own folders from the settings, then passes tables of value names and paths to Write,
 * which sets each missing value and creates its folder. Repeating it does no harm to what exists.
 */
#include "platform/sandbox/windows_layout.h"

#include <system_error>
#include <utility>

namespace platform::sandbox {

namespace {

constexpr const char* CurrentVersion = "Software\\Microsoft\\Windows\\CurrentVersion";
constexpr const char* ShellFolders = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
constexpr const char* Roaming = "C:\\Users\\User\\AppData\\Roaming";
constexpr const char* CommonMenu = "C:\\ProgramData\\Microsoft\\Windows\\Start Menu";

using Values = std::initializer_list<std::pair<const char*, std::string>>;

void MakeFolder(const SandboxPaths& paths, const std::string& folder) {
    // A path with no host counterpart is skipped. Errors from creating the folder go into `ec` and
    // are dropped, where the overload without it would throw; parent folders are made as needed.
    auto host = paths.ToHost(folder);
    std::error_code ec;
    if (host) std::filesystem::create_directories(*host, ec);
}

void Write(const SandboxPaths& paths, SandboxRegistry& registry, RootKey root, const char* key, Values values) {
    auto opened = registry.Create(root, key);
    // Without the key, the folders of this table are not made either.
    if (!opened) return;
    for (const auto& [name, folder] : values) {
        // The sandbox's own registry in memory, just made: it takes every value.
        if (!(*opened)->QueryValue(name, 0xFFFF)) (void)(*opened)->SetString(name, folder);
        // Done even when the value was there before, and with the path from the table: a value
        // already pointing elsewhere stays, yet the standard folder appears too.
        MakeFolder(paths, folder);
    }
}

}  // namespace

void LayOutWindows(const SandboxPaths& paths, SandboxRegistry& registry, const SandboxSystemSettings& system) {
    // An unset folder stands for a failing call, so there is nothing to create.
    for (const auto& folder : {system.WindowsFolder, system.SystemFolder, system.TempFolder})
        if (folder) MakeFolder(paths, *folder);
    std::string userMenu = std::string(Roaming) + "\\Microsoft\\Windows\\Start Menu";
    Write(paths, registry, RootKey::LocalMachine, CurrentVersion,
          {{"ProgramFilesDir", "C:\\Program Files"}, {"CommonFilesDir", "C:\\Program Files\\Common Files"}});
    Write(paths, registry, RootKey::CurrentUser, ShellFolders,
          {{"Start Menu", userMenu},
           {"Programs", userMenu + "\\Programs"},
           {"Startup", userMenu + "\\Programs\\StartUp"},
           {"Desktop", "C:\\Users\\User\\Desktop"},
           {"SendTo", std::string(Roaming) + "\\Microsoft\\Windows\\SendTo"},
           {"Personal", "C:\\Users\\User\\Documents"},
           {"AppData", Roaming}});
    // The same key path as above but under the machine's root, for the folders shared by all
    // users.
    Write(paths, registry, RootKey::LocalMachine, ShellFolders,
          {{"Common Start Menu", CommonMenu},
           {"Common Programs", std::string(CommonMenu) + "\\Programs"},
           {"Common Startup", std::string(CommonMenu) + "\\Programs\\StartUp"},
           {"Common Desktop", "C:\\Users\\Public\\Desktop"}});
}

}  // namespace platform::sandbox
