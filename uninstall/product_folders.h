// Which paths an uninstallation may remove: the containment rule of
// engine/core/owned_folders.h over the folders the product owns. Those are the
// install folders its log names and the shell folders that hold shortcuts
// (desktop, start menu and its programs and start-up folders, send-to). A
// file is removable only below one of them, or as the uninstaller itself; an
// emptied folder only when it lies below one of them or is one of the
// install folders, and never when it is a system folder.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/owned_folders.h"
#include "folders/system_folders.h"
#include "uninstall/uninstall_log.h"

namespace uninstall {

class ProductFolders {
public:
    ProductFolders(const folders::SystemFolders& system, const std::vector<LoggedFolder>& installFolders);

    bool MayRemoveFile(std::string_view path) const;
    bool MayRemoveFolder(std::string_view folder) const;

private:
    bool IsSystemFolder(const std::string& resolved) const;

    engine::OwnedFolders owned_;
    std::vector<std::string> installFolders_;  // resolved, of those the rule took
    std::vector<std::string> systemFolders_;   // resolved
};

}  // namespace uninstall
