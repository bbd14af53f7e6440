// The system folders a support DLL adds through GetSystemFolders: a text of
// names and paths such as "%TOOLS%D:\Tools%SHAREDDIR%*E:\Shared". Each name is
// written with its two percent signs, a "*" right after it marks the folder
// shared, and the path runs to the next "%" or the end (so paths cannot hold
// "%").
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace folders {

struct DllFolder {
    std::string Path;  // as written in the text
    bool Shared = false;
};

class DllSystemFolders {
public:
    DllSystemFolders() = default;
    // The routine's buffer, cut at its first zero byte. Text before the first
    // "%" names nothing and is passed over.
    explicit DllSystemFolders(std::string_view buffer);

    // The first folder of that name (with its percent signs), compared
    // without regard to case.
    std::optional<DllFolder> Find(std::string_view name) const;
    const std::string& Text() const { return text_; }

private:
    struct Named {
        std::string UpperName;
        DllFolder Folder;
    };
    std::string text_;
    std::vector<Named> folders_;
};

}  // namespace folders
