// The placeholders a manifest writes at the start of folder paths and
// registry strings, checked against what the installer will know: the fixed
// system folders, the install folders [folders] defines, and (only when the
// package has a support DLL, which may add folders of its own) anything else.
// A name the installer cannot expand stays in the path as written, so that
// files would go to a folder named "%DESKTOPDIR%" or an install log land in
// the Windows folder.
#pragma once
#include <string>

#include "package/header.h"

namespace vpack {

struct PlaceholderVerdict {
    std::string Problem;   // empty: fine
    bool Warning = false;  // the support DLL may make it right
};

class PlaceholderCheck {
public:
    PlaceholderCheck(const package::HeaderFieldValues& fields, bool supportDll);

    // A top-level folder or an install folder's path: a leading placeholder
    // or an absolute path. `installFolders` counts how many of %APPFOLDER%,
    // %APPCOMMONFOLDER% and %APPMENU% (in that order) may be named: an install
    // folder's path can build only on those before it.
    PlaceholderVerdict Folder(const std::string& path, int installFolders = 3) const;
    // A string that may begin with a placeholder (a registry value).
    PlaceholderVerdict Value(const std::string& text) const;

private:
    PlaceholderVerdict Name(const std::string& upperName, int installFolders) const;

    const package::HeaderFieldValues& fields_;
    bool supportDll_;
};

}  // namespace vpack
