// Expansion of a leading placeholder: "%APPFOLDER%\Bin" becomes the
// application folder + "\Bin", and the expansion tells whether that folder is
// shared (files installed there count in the shared-DLL register).
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "folders/dll_folders.h"
#include "folders/named_folders.h"
#include "folders/system_folders.h"
#include "package/expansion.h"

namespace folders {

// A fixed system folder by its upper-cased name ("%WINDOWS%"), with its
// shared flag: %COMMONFILES%, %WINDOWS% and %SYSTEM% are shared.
std::optional<package::Expansion> FixedFolder(const SystemFolders& system, std::string_view upperName);

// Replaces a placeholder at the very start of `text` (a name between the
// first character, a "%", and the next "%", upper-cased) by its folder, looked
// up first among the install folders, then the fixed names, then the support
// DLL's folders. Only that one placeholder is replaced, and the result is not
// expanded again. Never fails: text without a leading placeholder, with an
// unterminated one or with an unknown name comes back unchanged, not shared.
package::Expansion ExpandPlaceholder(const std::string& text, const SpecialFolders& install,
                                     const SystemFolders& system, const DllSystemFolders& dll);

// The three sources held together, for the package readers' ExpandFunction.
// It refers to them, so that later changes to the install folders (the
// Advanced page) show in later expansions; they must outlive it and every
// function it hands out.
class Placeholders {
public:
    Placeholders(const SpecialFolders& install, const SystemFolders& system, const DllSystemFolders& dll)
        : install_(install), system_(system), dll_(dll) {}

    package::Expansion Expand(const std::string& text) const {
        return ExpandPlaceholder(text, install_, system_, dll_);
    }
    // The application folder: the expansion of its placeholder, or nothing
    // when no folder defines it.
    std::optional<std::string> AppFolder() const {
        std::string path = Expand(AppFolderPlaceholder).Path;
        if (path == AppFolderPlaceholder) return std::nullopt;
        return path;
    }
    // Refers to the three sources, not to this object.
    package::ExpandFunction Function() const {
        return [&install = install_, &system = system_, &dll = dll_](const std::string& text) {
            return ExpandPlaceholder(text, install, system, dll);
        };
    }

private:
    const SpecialFolders& install_;
    const SystemFolders& system_;
    const DllSystemFolders& dll_;
};

}  // namespace folders
