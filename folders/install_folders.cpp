#include "folders/install_folders.h"

#include "folders/placeholders.h"

namespace folders {

namespace {

struct HeaderFolder {
    const char* Name;
    std::string package::HeaderFieldValues::*Field;
    package::TextItem Caption;
    bool Shared;
};

constexpr HeaderFolder HeaderFolders[] = {
    {AppFolderPlaceholder, &package::HeaderFieldValues::AppFolder, package::item::AppFolderCaption, false},
    {"%APPCOMMONFOLDER%", &package::HeaderFieldValues::AppCommonFolder, package::item::AppCommonFolderCaption, true},
    {"%APPMENU%", &package::HeaderFieldValues::AppMenu, package::item::AppMenuCaption, false},
};

bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) <= ' '; }

}  // namespace

std::string TypedFolderPath(std::string_view text) {
    size_t first = 0, last = text.size();
    while (first < last && IsBlankOrControl(text[first])) ++first;
    while (last > first && IsBlankOrControl(text[last - 1])) --last;
    std::string path(text.substr(first, last - first));
    if (!path.empty() && path.back() == '\\') path.pop_back();
    return path;
}

SpecialFolders InitInstallFolders(const package::HeaderFieldValues& fields, const package::PackageHeader& header) {
    SpecialFolders folders;
    for (const HeaderFolder& entry : HeaderFolders) {
        const std::string& path = fields.*entry.Field;
        if (path.empty()) continue;
        folders.Add(entry.Name, {header.Text(entry.Caption), WithoutTrailingBackslash(path), entry.Shared});
    }
    return folders;
}

void AddInstallFolders(SpecialFolders& folders, std::string_view buffer) {
    std::string_view text = buffer.substr(0, buffer.find('\0'));
    while (!text.empty()) {
        std::string_view fields[3];
        int found = 0;
        for (; found < 3 && !text.empty(); ++found) {
            size_t bar = text.find('|');
            fields[found] = text.substr(0, bar);
            text = bar == std::string_view::npos ? std::string_view() : text.substr(bar + 1);
        }
        // An empty path at the very end counts as missing: "%X%|Extra|" yields two fields and is
        // dropped, while "%X%|Extra||" yields three.
        if (found < 3) return;
        std::string_view path = fields[2];
        bool shared = !path.empty() && path.front() == '*';
        if (shared) path.remove_prefix(1);
        folders.Add(fields[0], {std::string(fields[1]), WithoutTrailingBackslash(std::string(path)), shared});
    }
}

void ExpandInstallFolderPaths(SpecialFolders& folders, const SystemFolders& system, const DllSystemFolders& dll) {
    // Going forward matters: once "%APPFOLDER%" is expanded, a later "%APPFOLDER%\Data" picks up
    // the finished path.
    for (size_t i = 0; i < folders.Count(); ++i)
        folders[i].Folder.Path = ExpandPlaceholder(folders[i].Folder.Path, folders, system, dll).Path;
}

}  // namespace folders
