// Which paths an uninstallation may remove: the containment rule of
// engine/core/owned_folders.h over the folders the product owns. Those are the
// install folders its log names (never a shell or system folder, a drive root
// or a folder holding one) and the shell folders that hold shortcuts
// (desktop, start menu and its programs and start-up folders, send-to). A
// file is removable only below one of them (below a shell folder, only a
// shortcut: a .lnk or .url file), or as the uninstaller itself; an
// emptied folder only when it lies below one of them or is one of the
// install folders, and never when it is a system folder.
//
// The rule holds for the path as written and for the location the system
// reaches through it: a link or junction inside the application folder that
// leads elsewhere takes nothing along.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/owned_folders.h"
#include "folders/system_folders.h"
#include "platform/files.h"
#include "uninstall/uninstall_log.h"

namespace uninstall {

class ProductFolders {
public:
    ProductFolders(platform::FileStore& files, const folders::SystemFolders& system,
                   const std::vector<LoggedFolder>& installFolders);

    // Nothing when the path may be removed; else why not, for the user.
    std::optional<std::string> WhyNotRemovable(std::string_view path) const;
    bool MayRemoveFile(std::string_view path) const { return !WhyNotRemovable(path); }
    bool MayRemoveFolder(std::string_view folder) const;

private:
    bool IsSystemFolder(const std::string& resolved) const;
    // True when an existing path's final location lies below the folders'
    // final locations (false when it cannot be found).
    bool StaysInside(std::string_view path) const;
    std::string FinalOf(const std::string& path) const;

    platform::FileStore& files_;
    engine::OwnedFolders owned_;               // the install folders and the shell folders
    engine::OwnedFolders finalOwned_;          // the same folders where the system takes them
    engine::OwnedFolders installOwned_;        // the install folders alone
    std::vector<std::string> installFolders_;  // resolved, of those the rule took
    std::vector<std::string> finalInstallFolders_;
    std::vector<std::string> systemFolders_;  // resolved
};

}  // namespace uninstall
