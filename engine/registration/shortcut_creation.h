// Shortcuts of one installation: shell links (.lnk) through the shell's link
// object, and internet shortcuts (.url) written as small text files.
#pragma once
#include <string>
#include <vector>

#include "engine/core/messages.h"
#include "engine/core/records.h"
#include "platform/files.h"
#include "platform/shell.h"

namespace engine {

// The working folder of a link to `targetPath`: its folder, without the
// trailing "\" unless that leaves a drive root (C:\ stays C:\).
std::string LinkWorkingDirectory(const std::string& targetPath);

// The link's properties for a shortcut whose target is installed at
// `targetPath`; `installedPaths` (by file number) tells whether its icon
// file is installed in this run. Hot key and show command stay 0.
platform::ShellLink ShellLinkFor(const ShortcutRecord& shortcut, const std::string& targetPath,
                                 const std::vector<std::string>& installedPaths);

// The link's final path: LinkPath, or its folder + Name + ".lnk" when the
// shortcut has a name.
std::string FinalLinkPath(const ShortcutRecord& shortcut);

// The message of a failed SaveLink, one of three fixed texts: "Cannot create
// IShellLink", "Cannot create IPersistFile", or "Cannot save " and the link's
// path. (The first two fail for every link alike: the shell's link object is
// missing.)
std::string ShellLinkFailure(const platform::LinkFailure& failure, const std::string& linkPath);

struct ShortcutContext {
    platform::FileStore& Files;
    platform::Shell& Shell;
    const engine::Messages& Messages;
    const std::vector<std::string>& InstalledPaths;
};

// Makes the link's folder (EnsureFolder on the folder of LinkPath) and saves
// the link, replacing a file of that name; returns the final link path. The
// target must be installed in this run. Raises with EnsureFolder's message
// or ShellLinkFailure's.
std::string CreateShortcut(const ShortcutContext& context, const ShortcutRecord& shortcut);

// The lines of the .url file, each ended by CR LF: "[InternetShortcut]",
// "URL=" + the address, and, when the icon file is installed in this run,
// "IconFile=" + its path and "IconIndex=" + the index.
std::string InternetShortcutText(const UrlRecord& url, const std::vector<std::string>& installedPaths);

// Makes the folder and writes the .url file, replacing a file of that name.
// Raises with a message naming the file when it cannot be written, after
// removing what was written of it (the caller passes over such failures).
void CreateInternetShortcut(const ShortcutContext& context, const UrlRecord& url);

}  // namespace engine
